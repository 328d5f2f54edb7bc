#include "lintel/editor/editor_files.h"

#include <algorithm>
#include <optional>

#include "lintel/editor/cut_buffer.h"
#include "lintel/editor/editor_screen.h"
#include "lintel/editor/reflow.h"
#include "lintel/shell/file_access.h"
#include "lintel/ui/events.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/paged_output.h"
#include "lintel/viewers/text/line_reader.h"
#include "lintel/viewers/text/text_writer.h"
#include "platform/dos/directory.h"
#include "platform/dos/heap.h"
#include "platform/dos/host_paths.h"

namespace lintel {
namespace {

constexpr int AVERAGE_LINE_BYTES = 40;
constexpr int LEAST_CAPACITY = 25;
constexpr int TABLE_BYTES_PER_LINE = 4;

std::string EditorPath;
// Present when the text is to be saved compressed.
std::optional<CompressedHeader> EditorCompressed;

std::string UnableTo(const std::string& verb, std::string_view path) {
    return "Unable to " + verb + ' ' + Verbatim(Left(path, 46)) + '.';
}

bool MayOverwrite(const std::string& path) {
    return !dos::Describe(path) || AskYesNo(Verbatim(Left(path, 58)) + " already exists.", "Overwrite it?");
}

// Stops once there are too many lines for the editor. Nothing after Esc or a read error.
std::optional<Lines> ReadLines(LineReader& reader) {
    Lines lines;
    AbortFlag = false;
    TextPosition position = reader.TextStart();
    while (!reader.AtEnd(position) && CountOf(lines) <= EditorCapacity && !AbortRequested()) {
        const TextLine line = reader.ReadLine(position, MAX_EDITOR_LINE);
        AppendLine(lines, {std::string(line.Body()), line.isContinuation});
    }
    return AbortFlag || reader.ReadFailed() ? std::nullopt : std::optional(std::move(lines));
}

IoResult WriteLines(dos::OutputFile& file, const Lines& lines,
                    const std::optional<CompressedHeader>& header) {
    TextWriter writer(file, header);
    for (const EditorLine& line : lines) writer.Write(line.text, line.continues);
    writer.Finish();
    return file.Flush();
}

bool OpenOrCreate(LineReader& reader, const std::string& path) {
    if (reader.Open(path) == IoResult::FileNotFound) {
        dos::OutputFile file;
        file.Create(path, dos::CreateMode::New);
        EditorFileWritten = !Failed(file.Commit());
        if (EditorFileWritten) reader.Open(path);
    }
    return !Failed(CheckIoResult());
}

bool LoadText(LineReader& reader) {
    const WorkingBox box("Loading file into editor...");
    std::optional<Lines> lines = ReadLines(reader);
    if (lines) ReplaceEditorLines(1, 0, std::move(*lines));
    return lines.has_value();
}

// Returns the text of the error; empty for success.
std::string SaveEditorFile() {
    const WorkingBox box(EditorCompressed ? "Compressing and saving..." : "Saving text file...");
    dos::OutputFile file;
    file.Create(EditorPath, dos::CreateMode::Save);
    WriteLines(file, EditorLines, EditorCompressed);
    file.Commit();
    return IoErrorText();
}

// A full path; empty when the user gave none.
std::string AskEditorFileName(const std::string& verb) {
    std::string name;
    return AskInEditor("Name of file to " + verb + ':', 25, 50, name) ? dos::ListedPath(name) : "";
}

// Returns the step that failed, with its result pending; empty for success.
std::string WriteCutBuffer(const std::string& path) {
    dos::OutputFile file;
    if (Failed(file.Create(path, dos::CreateMode::Save))) return "opening";
    if (Failed(WriteLines(file, CutBufferLines, std::nullopt))) return "writing";
    return Failed(file.Commit()) ? "closing" : "";
}

}  // namespace

bool LoadEditorFile(const std::string& path) {
    const HotAreaScope areas;
    AddHelpLabelArea();
    EditorCapacity =
        static_cast<int>(std::max<int64_t>(dos::MaxAvail() / AVERAGE_LINE_BYTES, LEAST_CAPACITY));
    if (dos::MaxAvail() <= EditorCapacity * TABLE_BYTES_PER_LINE + MAX_EDITOR_LINE) {
        return Refuse("Insufficient memory to use editor.");
    }
    LineReader reader;
    if (!OpenOrCreate(reader, path)) {
        return Refuse("Invalid path or filename, write-protected disk, or disk error.",
                      UnableTo("edit", path));
    }
    if (LastFileAttr & (dos::ATTR_READ_ONLY | dos::ATTR_SYSTEM)) {
        return Refuse("File is read-only or a system file.", UnableTo("edit", path));
    }
    if (reader.Type() != FileType::Empty) {
        if (dos::MemAvail() < EDITOR_MEMORY_RESERVE) return Refuse("Insufficient memory to load file.");
        if (reader.IsBinaryContent() || path.find("\\COMMAND.COM") != std::string::npos) {
            return Refuse("Not a text file!  You can't edit it here.");
        }
    }
    if (!LoadText(reader)) return false;
    if (EditorLineCount() > EditorCapacity) {
        return Refuse("File too large to edit.", "Try another editor or word processor.");
    }
    EditorPath = path;
    EditorCompressed = reader.Header();
    DrawEditorTitle(EditorPath, EditorCompressed.has_value(), TitlePlace::Left);
    return true;
}

bool SaveEditorFileWithRetry() {
    for (std::string error = SaveEditorFile(); !error.empty(); error = SaveEditorFile()) {
        if (!AskYesNo(error, "Do you want to try again to save this file?")) return false;
    }
    EditorFileWritten = true;
    EditorModified = false;
    return true;
}

void SaveUnderNewName() {
    std::string name = EditorPath;
    if (!AskInEditor("New name for file:", 21, 60, name, true)) return;
    const std::string path = dos::ListedPath(name);
    if (!MayOverwrite(path)) return;

    if (dos::SplitPath(path).extension != ".CTX") {
        EditorCompressed.reset();
    } else if (!EditorCompressed) {
        EditorCompressed = {dos::SplitPath(EditorPath).FileName(), LoadCompressionTables()};
    }
    EditorPath = path;
    DrawEditorTitle(EditorPath, EditorCompressed.has_value(), TitlePlace::Centre);
    SaveEditorFileWithRetry();
}

void InsertTextFile() {
    const std::string path = AskEditorFileName("insert");
    if (path.empty()) return;
    LineReader reader;
    reader.Open(path);
    if (Failed(CheckIoResult())) {
        Refuse("Invalid path or filename, or disk error.", UnableTo("insert", path));
    } else if (reader.IsBinaryContent()) {
        Refuse("Not a text file!  You can't insert it here.");
    } else if (const std::optional<Lines> lines = ReadLines(reader)) {
        // Joining can save a line or two, which must not let a part of the file pass for the whole.
        CapacityReached = CountOf(*lines) > EditorCapacity;
        if (!CapacityReached) PasteLines(*lines);
    }
}

void ExportCutBuffer() {
    const std::string path = AskEditorFileName("export");
    if (path.empty() || !MayOverwrite(path)) return;
    if (const std::string failedStep = WriteCutBuffer(path); !failedStep.empty()) {
        return ShowMessage("Disk error while " + failedStep + " output file.", IoErrorText(), MB_BEEP_OK);
    }
    EditorFileWritten = true;
    ShowMessage("Successfully exported cut buffer to output file:", Verbatim(path), MB_OK);
}

void PrintEditorText() {
    const auto print = [] {
        PagedWriteCentred(PageTitle);
        PagedWriteLn();
        for (const EditorLine& line : EditorLines) PagedWriteLn(line.Shown('>'));
    };
    PrintReport(EditorPath, print, MB_OK);
}

}  // namespace lintel
