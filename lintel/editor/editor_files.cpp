#include "lintel/editor/editor_files.h"

#include <algorithm>
#include <optional>

#include "lintel/editor/cut_buffer.h"
#include "lintel/editor/editor_screen.h"
#include "lintel/editor/reflow.h"
#include "lintel/shell/file_access.h"
#include "lintel/shell/file_commands/confirmations.h"
#include "lintel/shell/file_panel.h"
#include "lintel/ui/events.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/paged_output.h"
#include "lintel/ui/path_entry.h"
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
// Far more than the lines can hold. Only padding, or codes that stand for nothing, could make up the rest.
constexpr int64_t LARGEST_FILE = 64 << 20;

std::string EditorPath;
// Present when the text is to be saved compressed.
std::optional<CompressedHeader> EditorCompressed;
std::string_view EditorLineEnd;
// The path of the loaded file for as long as a save would change it even in untouched text; else empty.
std::string FileAtRisk;
// The file that the text belongs to, as it was loaded, with the identity of the one last saved, held open: a
// save goes into it only while its name leads there, and a file made for the text takes its details.
dos::FileDetails TextFile;

std::string UnableTo(const std::string& verb, std::string_view path) {
    return "Unable to " + verb + ' ' + Verbatim(Left(path, 46)) + '.';
}

// Asks before the file at `path` is overwritten. The lower border is the editor's own unless the file has a
// host name to tell.
bool AskAbout(const std::string& path, std::string_view line1, std::string_view line2) {
    const auto file = dos::Describe(path);
    std::optional<QuestionAbout> about;
    if (file && HostNameTells(file->name, file->hostName)) about.emplace(path);
    return AskYesNo(line1, line2);
}

bool MayOverwrite(const std::string& path) {
    return !dos::Describe(path) ||
           AskAbout(path, Verbatim(Left(path, 58)) + " already exists.", "Overwrite it?");
}

// Stops once there are too many lines for the editor. Nothing after Esc or a read error.
std::optional<Lines> ReadLines(LineReader& reader) {
    Lines lines;
    TextPosition position = reader.TextStart();
    while (!reader.AtEnd(position) && CountOf(lines) <= EditorCapacity && !AbortRequested()) {
        const TextLine line = reader.ReadLine(position, MAX_EDITOR_LINE);
        AppendLine(lines, {std::string(line.Body()), line.isContinuation});
    }
    return AbortFlag || reader.ReadFailed() ? std::nullopt : std::optional(std::move(lines));
}

std::string BytesOf(const Lines& lines, TextWriter writer) {
    std::string bytes;
    for (const EditorLine& line : lines) bytes += writer.Write(line.text, line.continues);
    return bytes + writer.Finish();
}

std::string BytesToSave() {
    return BytesOf(EditorLines, TextWriter(EditorCompressed, EditorLineEnd, FirstPiece::HoldsTail));
}

// Reads one byte more than is expected, so that a longer file does not pass for the same. Empty on failure.
std::string BytesOnDisk(const std::string& path, int64_t expectedSize) {
    dos::File file;
    file.Open(path);
    const std::string bytes = file.ReadAt(0, expectedSize + 1);
    CheckIoResult();
    return bytes;
}

// Whether a save of the text as it was loaded gives the file back, with at most a last line end added.
bool ComesBackAsItWas() {
    // Compressed text keeps every character, though maybe under other codes.
    if (EditorCompressed) return true;
    const std::string bytes = BytesToSave();
    return bytes == KnownBytes || bytes == KnownBytes + std::string(EditorLineEnd);
}

bool IsAtRisk() { return !FileAtRisk.empty() && dos::SameFile(EditorPath, FileAtRisk); }

bool MayChangeUntouchedBytes() {
    return !IsAtRisk() || AskAboutEditedFile("Saving will also change bytes that you did not touch,",
                                             "such as tabs or line ends.  Overwrite the file anyway?");
}

// A link or a file that has taken the place of the file, or a link that now leads elsewhere, is replaced by
// the text, never written, whatever the bytes that it holds.
bool MayReplaceChanges() {
    if (dos::LeadsToAnotherFile(EditorPath, TextFile)) {
        const auto there = dos::Describe(EditorPath);
        return AskAboutEditedFile(
            "The name of this file now leads to another file.",
            there && !there->isLink ? "Replace that file with the text?" : "Replace the link with the text?");
    }
    return !dos::Describe(EditorPath) || BytesOnDisk(EditorPath, Length(KnownBytes)) == KnownBytes ||
           AskAboutEditedFile("This file has been changed outside the editor.", "Overwrite those changes?");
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

enum class Loaded { Whole, NotText, TooLarge, Stopped };

Loaded LoadText(LineReader& reader, const std::string& path) {
    const WorkingBox box("Loading file into editor...");
    const int64_t size = reader.TextEnd();
    reader.Narrow(reader.TextStart().offset, std::min(size, LARGEST_FILE));
    const bool isText = reader.AcceptAsText() && (size == 0 || path.find("\\COMMAND.COM") == path.npos);
    if (AbortFlag) return Loaded::Stopped;
    if (!isText) return Loaded::NotText;
    if (size > LARGEST_FILE) return Loaded::TooLarge;

    KnownBytes = BytesOnDisk(path, size);
    std::optional<Lines> lines = ReadLines(reader);
    if (!lines) return Loaded::Stopped;
    ReplaceEditorLines(1, 0, std::move(*lines));
    return EditorLineCount() > EditorCapacity ? Loaded::TooLarge : Loaded::Whole;
}

// Returns the text of the error; empty for success.
std::string SaveEditorFile(const dos::FileDetails* origin) {
    const WorkingBox box(EditorCompressed ? "Compressing and saving..." : "Saving text file...");
    std::string bytes = BytesToSave();
    dos::OutputFile file;
    file.Create(EditorPath, dos::CreateMode::Save, origin);
    file.Write(bytes);
    if (!Failed(file.Commit())) {
        KnownBytes = std::move(bytes);
        file.Identify(TextFile);
    }
    return IoErrorText();
}

// The details of the file that the text came from, while it has a new name that no save has given it yet. The
// user has given up whatever had that name, and nobody whom the origin is closed to may read the text there.
std::optional<dos::FileDetails> UnsavedOrigin;

bool SaveWithRetry() {
    if (!MayChangeUntouchedBytes()) return false;
    const dos::FileDetails* origin = UnsavedOrigin ? &*UnsavedOrigin : &TextFile;
    // A file that the last try left damaged holds part of this text, which is no change from outside.
    for (bool damaged = false;; damaged = LastIoResult == IoResult::FileDamaged) {
        if (!UnsavedOrigin && !damaged && !MayReplaceChanges()) return false;
        const std::string error = SaveEditorFile(origin);
        if (error.empty()) break;
        if (!AskYesNo(error, "Do you want to try again to save this file?")) return false;
    }
    UnsavedOrigin.reset();
    if (IsAtRisk()) FileAtRisk.clear();
    EditorFileWritten = true;
    EditorModified = false;
    return true;
}

// A full path; empty when the user gave none.
std::string AskEditorFileName(const std::string& verb) {
    std::string name;
    return AskInEditor("Name of file to " + verb + ':', {.col = 25, .maxLen = 50}, name)
               ? dos::ListedPath(name)
               : "";
}

// The text in the editor comes from this file, so a file under another name that it goes into is open to
// nobody whom this one is closed to.
dos::FileDetails LoadedFileDetails() {
    dos::FileDetails details = TextFile;
    details.identity.reset();
    details.held.reset();
    return details;
}

// Returns the step that failed, with its result pending; empty for success.
std::string WriteCutBuffer(const std::string& path) {
    dos::OutputFile file;
    const dos::FileDetails origin = LoadedFileDetails();
    if (Failed(file.Create(path, dos::CreateMode::Save, &origin))) return "opening";
    file.Write(BytesOf(CutBufferLines, TextWriter(std::nullopt)));
    if (Failed(file.Flush())) return "writing";
    return Failed(file.Commit()) ? "closing" : "";
}

}  // namespace

bool LoadEditorFile(const std::string& path) {
    const HotAreaScope areas;
    AddHelpLabelArea();
    AbortFlag = false;
    EditorCapacity =
        static_cast<int>(std::max<int64_t>(dos::MaxAvail() / AVERAGE_LINE_BYTES, LEAST_CAPACITY));
    if (dos::MaxAvail() <= EditorCapacity * TABLE_BYTES_PER_LINE + MAX_EDITOR_LINE) {
        return Refuse("Insufficient memory to use editor.");
    }
    LineReader reader;
    if (!OpenOrCreate(reader, path)) {
        // Denied access is a reason known for sure; anything else may be any of these.
        const std::string_view reason =
            LastIoResult == IoResult::AccessDenied
                ? IoResultText(LastIoResult)
                : "Invalid path or filename, write-protected disk, or disk error.";
        return Refuse(reason, UnableTo("edit", path));
    }
    if (LastFileAttr & (dos::ATTR_READ_ONLY | dos::ATTR_SYSTEM)) {
        return Refuse("File is read-only or a system file.", UnableTo("edit", path));
    }
    if (Failed(dos::MayWrite(path))) return Refuse(IoErrorText(), UnableTo("edit", path));
    if (reader.Type() != FileType::Empty && dos::MemAvail() < EDITOR_MEMORY_RESERVE) {
        return Refuse("Insufficient memory to load file.");
    }
    switch (LoadText(reader, path)) {
        case Loaded::NotText: return Refuse("Not a text file!  You can't edit it here.");
        case Loaded::TooLarge:
            return Refuse("File too large to edit.", "Try another editor or word processor.");
        case Loaded::Stopped: return false;
        case Loaded::Whole: break;
    }
    EditorPath = path;
    TextFile = {};
    reader.HoldToSave(TextFile);
    dos::TakeIoResult();
    UnsavedOrigin.reset();
    EditorCompressed = reader.Header();
    const bool bareLf =
        reader.Type() == FileType::Text && dos::IsOneOf('\n', KnownBytes) && !dos::IsOneOf('\r', KnownBytes);
    EditorLineEnd = bareLf ? "\n" : CR_LF;
    FileAtRisk = ComesBackAsItWas() ? "" : path;
    DrawEditorTitle(EditorPath, EditorCompressed.has_value(), TitlePlace::Left);
    return true;
}

void ForgetEditorFile() {
    TextFile = {};
    UnsavedOrigin.reset();
}

bool AskAboutEditedFile(std::string_view line1, std::string_view line2) {
    return AskAbout(EditorPath, line1, line2);
}

bool SaveEditorFileWithRetry() { return SaveWithRetry(); }

void SaveUnderNewName() {
    std::string name = EditorPath;
    const InputField field{.col = 21, .maxLen = 60, .upperCase = true, .followedFrom = NameAt(name)};
    if (!AskInEditor("New name for file:", field, name)) return;
    const std::string path = AnsweredPath(name, EditorPath);
    const dos::HeldDestination destination(path);
    if (!MayOverwrite(path)) return;

    if (dos::SplitPath(path).extension != ".CTX") {
        EditorCompressed.reset();
    } else if (!EditorCompressed) {
        EditorCompressed = {dos::SplitPath(EditorPath).FileName(), LoadCompressionTables()};
    }
    // After a save under a new name that failed, the text still comes from the file before it.
    if (!UnsavedOrigin && !dos::SameFile(path, EditorPath)) UnsavedOrigin = LoadedFileDetails();
    EditorPath = path;
    DrawEditorTitle(EditorPath, EditorCompressed.has_value(), TitlePlace::Centre);
    SaveWithRetry();
}

void InsertTextFile() {
    const std::string path = AskEditorFileName("insert");
    if (path.empty()) return;
    AbortFlag = false;
    LineReader reader;
    reader.Open(path);
    if (Failed(CheckIoResult())) {
        Refuse("Invalid path or filename, or disk error.", UnableTo("insert", path));
    } else if (!reader.AcceptAsText() && !AbortFlag) {
        Refuse("Not a text file!  You can't insert it here.");
    } else if (const std::optional<Lines> lines = ReadLines(reader)) {
        // Joining can save a line or two, which must not let a part of the file pass for the whole.
        CapacityReached = CountOf(*lines) > EditorCapacity;
        if (!CapacityReached) PasteLines(*lines);
    }
}

void ExportCutBuffer() {
    const std::string path = AskEditorFileName("export");
    if (path.empty()) return;
    const dos::HeldDestination destination(path);
    if (!MayOverwrite(path)) return;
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
