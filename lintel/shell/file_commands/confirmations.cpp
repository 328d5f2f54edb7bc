/*
 * Puts the questions and retry boxes of the file commands on the screen and turns the keys into
 * yes or no. After a box, AbortOnEsc reads the key that closed it, so it must run before another
 * box replaces KeyCode. Esc therefore counts as a no for the file at hand and also raises the
 * flags that end the batch.
 */
#include "lintel/shell/file_commands/confirmations.h"

#include "lintel/shell/file_access.h"
#include "lintel/shell/file_commands/batch.h"
#include "lintel/shell/file_panel.h"
#include "lintel/ui/keyboard_mouse.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"
#include "platform/dos/directory.h"
#include "platform/dos/host_paths.h"

namespace lintel {
namespace {

// The button on " K " where that stands in the second line of a box.
KeyButton ButtonIn(std::string_view line, char key) {
    // The box centres the visible text, so the marks must not count. On 80 columns, a line of 40
    // visible characters starts after column 20; with " Y " at position 7 the button covers
    // columns 27 to 29.
    const std::string visible = VisibleText(line);
    const int col = (ScreenCols - Length(visible)) / 2 + PosFrom(1, std::string{' ', key, ' '}, visible);
    return {MessageRow(2), col, col + 2, Plain(key)};
}

bool IsRootSystemFile(const dos::PathParts& path, dos::Attributes attributes) {
    // "C:\" qualifies, while "C:\DOS\" and the diskette root "A:\" do not.
    const bool inHardDiskRoot = path.directory.ends_with(":\\") && path.directory[0] > 'B';
    return inHardDiskRoot && (path.FileName() == "COMMAND.COM" || attributes & dos::ATTR_SYSTEM);
}

}  // namespace

bool AskYesNoAll(std::string_view question, std::string_view purpose, bool& all) {
    if (all) return true;
    ClearRows(ScreenRows, 1);
    const std::string prompt = "Press ~ Y ~, ~ N ~, or ~ ! ~ to " + std::string(purpose);
    const KeyWord answer =
        AskChoice(question, prompt, {ButtonIn(prompt, 'Y'), ButtonIn(prompt, 'N'), ButtonIn(prompt, '!')});
    AbortOnEsc();
    // `all` refers to the caller's variable, so '!' also answers the later calls that pass the
    // same one.
    all = answer == Plain('!');
    return all || answer == Plain('Y');
}

// The row is saved in the initializer, before the body writes the host name over it. A file that
// cannot be described gets an empty name.
QuestionAbout::QuestionAbout(std::string_view path) : row_(ScreenRows - 2, 1, 1, ScreenCols) {
    const auto file = dos::Describe(path);
    ShowHostName(dos::SplitPath(path).FileName(), file ? file->hostName : "");
}

bool ConfirmOverwrite(std::string_view path) {
    if (OverwriteAll) return true;
    // Where case is ignored, the file there may be a twin of another name.
    const std::string name = dos::ListedName(path);
    const QuestionAbout about(dos::SplitPath(path).directory + name);
    return AskYesNoAll("A file named " + Verbatim(name) + " exists in the destination path.  Overwrite it?",
                       "overwrite all conflicting files.", OverwriteAll);
}

bool ConfirmProtectedFile(const std::string& path, std::string_view verb) {
    const dos::PathParts parts = dos::SplitPath(path);
    const dos::FileInfo file = dos::Describe(path).value_or(dos::FileInfo{});
    // COMMAND.COM in a hard disk's root is asked about whatever its attributes are, even when it
    // could not be described.
    const bool rootSystemFile = IsRootSystemFile(parts, file.attributes);
    if (!file.IsProtected() && !rootSystemFile) return true;

    const QuestionAbout about(path);
    const std::string prompt = "Press ~ C ~ to continue " + std::string(verb) + " it, or ~ A ~ to abort.";
    bool goOn = AskChoice(Verbatim(parts.FileName()) + " is read-only or a system file.", prompt,
                          {ButtonIn(prompt, 'C'), ButtonIn(prompt, 'A')}) == Plain('C');
    if (goOn && rootSystemFile) {
        Beep();
        goOn = AskYesNo(ProperCase(verb) + " root-level system files could make your",
                        "hard disk unbootable.  Is that REALLY what you want to do?");
    }
    // One check serves both boxes: the second appears only after a yes to the first, so KeyCode
    // belongs to whichever was shown last.
    AbortOnEsc();
    return goOn;
}

// Only write protection leads to another try; success and other errors leave the loop and are
// returned for the caller to report. The call may run several times, so it must be one that can be
// repeated. On Esc the result still counts as a failure, and UserAborted tells the caller that the
// user has already seen a box about it.
IoResult RetryWhileProtected(const std::function<void()>& call, std::string_view explanation) {
    for (call(); CheckIoResult() == IoResult::WriteProtected; call()) {
        ShowMessage("Disk is write-protected.", explanation, MB_RETRY_ABORT);
        if (AbortOnEsc()) return IoResult::WriteProtected;
    }
    return LastIoResult;
}

std::string_view ReadOnlyDeviceNote(char drive) {
    return QueryRemovable(drive) == Removability::QueryRefused ? "Device appears to be read-only." : "";
}

}  // namespace lintel
