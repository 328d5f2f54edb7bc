/*
 * Turns the selected files into compressed text files or back again, each into a new file. One
 * Compression object serves the whole run, so a choice to go on without pauses carries over from
 * file to file. For each file, Convert opens and checks the source, proposes a target name, lets
 * the user change it, settles any conflict with an existing file and only then writes. Problems
 * are shown as they arise, and the caller just learns whether the new file is complete.
 */
#include "lintel/viewers/compress_command.h"

#include "lintel/shell/current_path.h"
#include "lintel/shell/directory_list.h"
#include "lintel/shell/file_commands/batch.h"
#include "lintel/shell/file_commands/confirmations.h"
#include "lintel/shell/file_panel.h"
#include "lintel/shell/marks.h"
#include "lintel/ui/events.h"
#include "lintel/ui/io_errors.h"
#include "lintel/ui/line_input.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/text.h"
#include "lintel/viewers/text/line_reader.h"
#include "lintel/viewers/text/text_writer.h"
#include "platform/dos/directory.h"
#include "platform/dos/host_paths.h"

namespace lintel {
namespace {

// The source starts at column 12, behind "From: ", and the target at column 10, behind "To: ", so
// both end at column 75.
constexpr int ROOM_FOR_SOURCE = 64;
constexpr int ROOM_FOR_TARGET = 66;

// A title comes from the file, so it may name nothing but a file beside it. Empty when it cannot.
std::string NameFromTitle(std::string_view title) {
    // Directories in the title are dropped: "C:\DOS\NOTES.TXT" leaves "NOTES.TXT".
    const std::string name = UpperCase(dos::SplitPath(title).FileName());
    return dos::IsShortName(name) ? name : "";
}

std::string TargetName(const dos::PathParts& source, const std::optional<CompressedHeader>& header) {
    // No header means that the source is to be compressed: REPORT.TXT becomes REPORT.CTX, and a
    // source already ending in .CTX gets .CT2 so that the proposal differs from it.
    if (!header) return source.name + (source.extension == ".CTX" ? ".CT2" : ".CTX");
    const std::string name = NameFromTitle(header->title);
    // A title equal to the source's own name would propose writing over the source, so the
    // extension is changed instead.
    if (!name.empty() && name != source.FileName()) return name;
    return source.name + (source.extension == ".TXT" ? ".DTX" : ".TXT");
}

void RefuseFile(std::string_view reason, const std::string& path) {
    ShowMessage(reason, Verbatim(path), MB_BEEP_OK);
    AbortOnEsc();
}

// One run of the command.
class Compression {
public:
    explicit Compression(bool compress) : compress_(compress) {}

    // True when the entry's new file is complete.
    bool Convert(const std::string& source) {
        if (noPause_) WriteMessageLine(Verb() + Highlighted(source));
        LineReader reader;
        // Also opens the reader, which the rest of this method and Write go on using.
        const std::string_view reason = WhyNot(source, reader);
        // After Esc, or a read error that has been reported.
        if (AbortFlag) return false;
        if (!reason.empty()) {
            RefuseFile(reason, source);
            return false;
        }
        std::string target = CurrentPath + TargetName(dos::SplitPath(source), reader.Header());
        if (!ConfirmCompress(source, target)) return false;
        // Done after the dialog, because the user may have typed a quite different path there.
        target = dos::ListedPath(target);
        const dos::HeldDestination destination(target);
        // Comes before anything is created; otherwise the source could be replaced while it is
        // still being read.
        if (dos::SameFile(source, target)) {
            RefuseFile("You can't copy a file onto itself!", target);
            return false;
        }
        const bool exists = dos::Describe(target).has_value();
        // The second question is asked only when the first has been answered with yes.
        if (exists && !(ConfirmOverwrite(target) && ConfirmProtectedFile(target, "overwriting"))) {
            return false;
        }
        return Write(source, reader, target, exists ? dos::CreateMode::Replace : dos::CreateMode::New);
    }

private:
    std::string Verb() const { return compress_ ? "Compressing " : "Decompressing "; }

    // Opens the source. Empty when it is of the right kind.
    std::string_view WhyNot(const std::string& source, LineReader& reader) const {
        reader.Open(source);
        if (Failed(CheckIoResult())) return "Error opening file.";
        if (!compress_) return reader.Header() ? "" : "Not a Corvella compressed file; unable to decompress.";
        if (!reader.AcceptAsText(reader.ForeignLineEnds())) return "Not a text file; unable to compress.";
        return reader.Header() ? "File is already compressed." : "";
    }

    // `target` goes in as the proposal and comes back as the user left it.
    bool ConfirmCompress(const std::string& source, std::string& target) {
        if (noPause_) return true;
        const int top = ScreenRows / 2 - 4;
        // The verb is dropped from both lines if either would be too long. "Decompressing " takes
        // 14 columns, which leaves 50 for the source and 52 for the target.
        const bool fits =
            Length(Verb() + source) <= ROOM_FOR_SOURCE && Length(Verb() + target) <= ROOM_FOR_TARGET;
        const std::string verb = fits ? Verb() : "";
        const SavedScreen saved(top, 2, 11, 78);
        DrawBox(top, 2, 10, 76);
        WriteAt(top + 2, 6, FgBlack + BgGray, verb + "From: " + Left(source, ROOM_FOR_SOURCE));
        WriteAt(top + 4, 6, FgBlack + BgGray, verb + "To: ");
        WriteHighlightedLine(top + 6, "~ Enter ~ proceeds,  ~ ESC ~ aborts.", FgRed + BgGray,
                             FgWhite + BgBlue);
        WriteHighlightedLine(top + 7,
                             std::string("~ Ctrl-Z ~ ") + (compress_ ? "compresses" : "decompresses") +
                                 " all marked files without pause.",
                             FgRed + BgGray, FgWhite + BgBlue);

        const HotAreaScope areas;
        AddWholeHelpLabelArea();
        // The field moves right by the length of the verb and shrinks by as much, so its right
        // edge stays in place. The three keys that end the input can also be clicked in the two
        // lines below.
        const InputField field{
            top + 4,
            10 + Length(verb),
            ROOM_FOR_TARGET - Length(verb),
            IsTextChar,
            true,
            {KEY_ENTER, KEY_ESC, Ctrl('Z')},
            ATTR_REVERSE,
            ATTR_NORMAL,
            {{top + 6, 25, 31, KEY_ENTER}, {top + 6, 44, 48, KEY_ESC}, {top + 7, 14, 21, Ctrl('Z')}}};
        EditLine(field, target);
        // Ctrl-Z accepts this file as well; from the next one on, the box is not shown.
        noPause_ = KeyCode == Ctrl('Z');
        return !AbortOnEsc();
    }

    bool Write(const std::string& source, LineReader& reader, const std::string& target,
               dos::CreateMode mode) const {
        WriteStatusLine((compress_ ? "Writing compressed file " : "Writing decompressed file ") +
                        Highlighted(target));
        std::optional<CompressedHeader> header;
        // The source's name is stored as the title, from which TargetName proposes the name when
        // the file is decompressed.
        if (compress_) header = {dos::SplitPath(source).FileName(), LoadCompressionTables()};

        // The new file is open to nobody that the source is closed to.
        dos::File original;
        dos::FileDetails model;
        original.Open(source);
        original.Details(model);
        dos::OutputFile file;
        IoResult result = CheckIoResult();
        // The details of the source have to be read before this, since the new file is created
        // after their model.
        if (!Failed(result)) result = file.Create(target, mode, &model);
        TextWriter writer(header);
        // ReadLine moves `at` forward, so the loop has no step of its own. It also ends on a
        // failed write or when the user aborts.
        for (TextPosition at = reader.TextStart();
             !Failed(result) && !reader.AtEnd(at) && !AbortRequested();) {
            const TextLine line = reader.ReadLine(at, ScreenCols);
            // Text is read in pieces of at most the screen's width; the flag tells the writer
            // which pieces continue a line, so that they can be joined again.
            result = file.Write(writer.Write(line.Body(), line.isContinuation));
            ShowProgress(target[0]);
        }
        // Only a whole text is ever put in place.
        if (AbortFlag || reader.ReadFailed()) return false;
        // Adds what the writer still has to put out at the end, so it must come before the commit.
        file.Write(writer.Finish());
        file.Commit();
        const bool written = !Failed(CheckIoResult());
        // What reached the drive has changed its free space, which stands beside the boxes that follow.
        ShowFreeSpace(target[0]);
        if (!written) RefuseFile("Error writing destination file.", target);
        return written;
    }

    const bool compress_;
    // Set by Ctrl-Z in the dialog and not cleared again during the run.
    bool noPause_ = false;
};

}  // namespace

void CompressMarkedFiles(bool compress) {
    HelpPage = HELP_COMPRESS;
    // Created outside the loop so that noPause_ outlives a single file.
    Compression compression(compress);
    ForEachSelected(CurrentPath[0], [&](int index) {
        if (compression.Convert(CurrentPath + DirEntries[index].name)) KeepMark(index);
        ClearRows(ScreenRows, 1);
    });
    // Waits until the loop is over, because the indexes used there refer to the list as it was
    // read before.
    ReadDirectory(false, true);
    RedrawList(CursorIndex);
}

}  // namespace lintel
