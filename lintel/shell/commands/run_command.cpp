#include "lintel/shell/commands/run_command.h"

#include <optional>

#include "lintel/shell/commands/marked_batch.h"
#include "lintel/shell/commands/placeholders.h"
#include "lintel/shell/commands/swap.h"
#include "lintel/shell/directory_list.h"
#include "lintel/shell/directory_tree.h"
#include "lintel/shell/file_access.h"
#include "lintel/shell/navigation.h"
#include "lintel/shell/option_commands.h"
#include "lintel/shell/settings.h"
#include "lintel/ui/clock_display.h"
#include "lintel/ui/events.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/options.h"
#include "lintel/ui/path_entry.h"
#include "lintel/ui/scoped_value.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"
#include "platform/base/code_page.h"
#include "platform/dos/command_words.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/host_paths.h"
#include "platform/dos/process.h"

namespace lintel {
namespace {

bool Holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool RefuseDiskette() { return Refuse("Commands cannot reach the files on a diskette."); }

bool RunsLintel(const std::string& command) {
    const std::string text = UpperCase(dos::PlainText(command));
    return TrimLeading(text).starts_with("LINTEL") && !Holds(text, "/VER") && !Holds(text, "/?");
}

// Makes a command's directory current, until the end of the scope.
class CommandDirectory {
public:
    explicit CommandDirectory(const std::string& dir) {
        if (dir.empty()) return;
        dos::ChangeDirectory(CurrentPath);
        entered_ = !Failed(dos::ChangeDirectory(dos::ListedPath(dir)));
    }
    CommandDirectory(const CommandDirectory&) = delete;
    CommandDirectory& operator=(const CommandDirectory&) = delete;
    ~CommandDirectory() { dos::ChangeDirectory(before_); }

    bool Exists() const { return entered_ && DirectoryExists("."); }

private:
    std::string before_ = dos::CurrentDirectory(dos::CurrentDrive());
    bool entered_ = true;
};

class ErasedAtEnd {
public:
    explicit ErasedAtEnd(std::string path) : path_(std::move(path)) {}
    ErasedAtEnd(const ErasedAtEnd&) = delete;
    ErasedAtEnd& operator=(const ErasedAtEnd&) = delete;
    ~ErasedAtEnd() { dos::Erase(path_); }

private:
    std::string path_;
};

// What a command finds on the screen: the user's own mode and cursor, and `echo`.
void ShowCommandScreen(const std::string& echo) {
    SwitchTextMode(StartVideoMode);
    pc::WriteTeletype("Swapping to disk or extended memory... might take a minute.\r\n\r\n" + echo + "\r\n",
                      ATTR_NORMAL);
    SetCursorShape(SavedCursorShape);
}

std::string EchoOf(const std::string& command) {
    return std::string{dos::CurrentDrive(), '>'} + pc::FromUtf8(dos::PlainText(command));
}

void AwaitReader() {
    const HotAreaScope areas;
    // The saver cannot colour what a child has written, only hide it.
    const ScopedValue noSaver(SaverMinutes, 0);
    HideCursor();
    WriteStatusLine("Press ~ENTER~ to continue.");
    DialogWait(HELP_DOS_COMMAND);
}

// One command on its way, from the checks to the end of the child.
class CommandRun {
public:
    // False, after a message, when it was refused.
    bool Start(const std::string& dir, const std::string& command) {
        if (RunsLintel(command)) return Refuse("Lintel cannot be run", "from within itself!");
        const CommandDirectory directory(dir);
        if (!directory.Exists()) return Refuse("The desired path does not exist.", "");
        if (!dos::HostPathOf(".")) return RefuseDiskette();
        if (Holds(command, MARK_PLACEHOLDER)) return StartOnMarked(command);
        if (command.empty() || command == "*") {
            return Execute(dos::GetEnv("COMSPEC"), "Type EXIT to return to Lintel.");
        }
        const auto line = FillPlaceholders(command, CursorIndex);
        return line ? Execute(*line, EchoOf(*line)) : RefuseDiskette();
    }

    bool Finish() const {
        AwaitReader();
        ApplyVideoMode();
        if (ran_) {
            ReadDirectory(false, true);
            DropTree();
        }
        RestoreRect(1, 1, screen_);
        return ran_;
    }

private:
    bool StartOnMarked(const std::string& command) {
        if (!AnythingMarked()) return Refuse("No files are marked.", "Hence, this command has no effect.");
        if (!FillPlaceholders(command, DirEntryCount())) return RefuseDiskette();
        const std::string batchDir = DirectoryExists("C:\\") ? "C:\\" : HomeDir;
        if (!WriteMarkedBatch(command, batchDir)) {
            return Refuse("Unable to create a temporary batch file",
                          "in the path " + Verbatim(batchDir) + '.');
        }
        const std::string batchFile = batchDir + MARKED_BATCH_NAME;
        const ErasedAtEnd erased(batchFile);
        return Execute(dos::HostWord(batchFile).value(), EchoOf(batchFile));
    }

    bool Execute(const std::string& line, const std::string& echo) {
        ClockVisible = false;
        screen_ = SaveRect(1, 1, ScreenRows, ScreenCols);
        ShowCommandScreen(echo);
        ran_ = ExecShellCommand(line) == 0;
        return true;
    }

    // Not a SavedScreen: if the program ends meanwhile, the child's output is what should stay.
    ScreenBlock screen_;
    bool ran_ = false;
};

std::string OfferedCommand() {
    if (DirEntryCount() == 0 || DirEntries[CursorIndex].name.starts_with('.')) return "";
    const std::string& name = DirEntries[CursorIndex].name;
    // By the real extension: Makefile.common is no program.
    const std::string& realName = DirEntries[CursorIndex].sortName;
    const bool isProgram =
        realName.ends_with(".EXE") || realName.ends_with(".BAT") || realName.ends_with(".COM");
    return isProgram ? dos::SplitPath(name).name : name;
}

}  // namespace

bool RunDosCommand(const std::string& dir, const std::string& command) {
    CommandRun run;
    return run.Start(dir, command) && run.Finish();
}

bool RunProgramFile(const std::string& path) {
    const auto word = dos::HostWord(path);
    return word ? RunDosCommand("", *word) : RefuseDiskette();
}

void RunHotKey(const std::string& path, const std::string& command, bool redraw) {
    if (!command.empty()) {
        RunDosCommand(path, command);
    } else if (!path.empty()) {
        ChangeToPath(path, false);
        AddToHistory(CurrentPath, PathHistory);
    } else {
        Beep();
    }
    if (redraw) RedrawMainScreen();
}

bool AskAndRunCommand() {
    HelpPage = HELP_DOS_COMMAND;
    // The host knows nothing of the DOS name that is offered.
    const auto [shown, command] = EnterCommand(OfferedCommand(), CURSOR_PLACEHOLDER, "Command to execute: ");
    ClearRows(ScreenRows - 1, 1, FgGray + BgBlack);
    if (KeyCode == KEY_ESC) return false;
    const bool ran = RunDosCommand("", RunsLintel(shown) ? shown : command);
    RedrawMainScreen();
    return ran;
}

}  // namespace lintel
