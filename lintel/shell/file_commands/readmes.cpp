#include "lintel/shell/file_commands/readmes.h"

#include <algorithm>

#include "lintel/shell/directory_list.h"
#include "lintel/shell/file_commands/batch.h"
#include "lintel/shell/file_panel.h"
#include "lintel/ui/events.h"
#include "lintel/ui/io_errors.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/path_entry.h"
#include "platform/base/names.h"
#include "platform/dos/directory.h"
#include "platform/dos/files.h"

namespace lintel {
namespace {

constexpr int64_t BLOCK_SIZE = 64 * 1024;
constexpr char END_OF_TEXT = '\x1A';

// Turns CR LF, a lone LF and a lone CR alike into CR LF. `previous` carries over from block to block.
std::string WithDosLineEnds(std::string_view block, char& previous) {
    std::string text;
    for (const char c : block) {
        if (c != '\r' && c != '\n') {
            text += c;
        } else if (c == '\r' || previous != '\r') {
            text += "\r\n";
        }
        previous = c;
    }
    return text;
}

// False when the file cannot be read. What is wrong with `output` shows when that is committed.
bool AppendReadme(const std::string& path, dos::OutputFile& output) {
    dos::File file;
    if (Failed(file.Open(path))) return false;
    int64_t end = file.Size();
    bool readable = !Failed(CheckIoResult());
    output.Write("\r\n  --- " + path + " ---\r\n");
    char previous = '\n';
    for (int64_t offset = 0; readable && offset < end && !AbortRequested(); offset += BLOCK_SIZE) {
        std::string block = file.ReadAt(offset, std::min(BLOCK_SIZE, end - offset));
        readable = !Failed(CheckIoResult());
        if (const size_t mark = block.find(END_OF_TEXT); mark != std::string::npos) {
            block.resize(mark);
            end = offset;
        }
        output.Write(WithDosLineEnds(block, previous));
    }
    if (previous != '\r' && previous != '\n') output.Write("\r\n");
    return readable;
}

// By the host name, which an alias such as README~4K7.MAR would hide.
bool IsReadme(const dos::FileInfo& entry) {
    const std::string_view name = entry.hostName.empty() ? entry.name : entry.hostName;
    return dos::UpperCase(name.substr(0, name.find('.'))) == "README";
}

void GatherReadmes(const std::string& directory, dos::OutputFile& output) {
    ShowProgress(directory[0]);
    for (const dos::FileInfo& entry : dos::Search(directory + std::string(ALL_FILES)).entries) {
        if (AbortRequested()) return;
        const std::string path = directory + entry.name;
        if (entry.IsSubtree()) {
            if (const dos::HeldDirectory held(path); held.Entered()) GatherReadmes(path + '\\', output);
        } else if (!entry.IsDirectory() && !entry.isLink && IsReadme(entry) && !AppendReadme(path, output)) {
            ShowMessage("Unable to read", Verbatim(path), MB_BEEP_OK);
            AbortOnEsc();
        }
    }
}

// False when the file cannot be written. After that, and after Esc, an older one is as it was.
bool SaveReadmes(const std::string& path) {
    const WorkingBox box("Saving all readmes to", Verbatim(path));
    // The text may come from private files, so the collection is for its owner alone. Neither a link of this
    // name, in a tree that came from elsewhere, nor a file that somebody else left there may take it in.
    dos::OutputFile output;
    if (Failed(output.Create(path, dos::CreateMode::Collect))) return false;
    GatherReadmes(CurrentPath, output);
    return AbortFlag || !Failed(output.Commit());
}

}  // namespace

void ConcatenateReadmes() {
    BeginBatch();
    HelpPage = HELP_READMES;
    const std::string path = CurrentPath + "readmes.txt";
    {
        const dos::HeldDestination destination(path);
        if (!AskYesNo("Extracting all README.* files to READMES.TXT.", "Do you wish to do this?")) return;
        if (!SaveReadmes(path)) ShowMessage("Unable to write " + Verbatim(path), IoErrorText(), MB_BEEP_OK);
    }
    ReadDirectory(false, true);
    RedrawList(CursorIndex);
}

}  // namespace lintel
