/*
 * Takes the program from module start-up through the shell to the screen it leaves behind.
 * ProgramMain calls StartModules, whose LoadSettings reads the options and the command line, and
 * then Run, which acts on them. RunShell turns the argument into a starting directory, a file mask
 * or a target file before it enters MainLoop. CommandLineTarget, CurrentPath and FileMask carry
 * that result onward.
 */
#include "lintel/shell/program.h"

#include <utility>

#include "lintel/editor/editor.h"
#include "lintel/shell/command_line.h"
#include "lintel/shell/commands/ems.h"
#include "lintel/shell/commands/swap.h"
#include "lintel/shell/current_path.h"
#include "lintel/shell/directory_list.h"
#include "lintel/shell/directory_tree.h"
#include "lintel/shell/file_access.h"
#include "lintel/shell/file_commands/file_operation.h"
#include "lintel/shell/file_panel.h"
#include "lintel/shell/formatter/logical_format.h"
#include "lintel/shell/formatter/track_format.h"
#include "lintel/shell/formatter/vector_slots.h"
#include "lintel/shell/main_loop.h"
#include "lintel/shell/notices.h"
#include "lintel/shell/option_commands.h"
#include "lintel/shell/settings.h"
#include "lintel/shell/tree_browser.h"
#include "lintel/ui/clock_display.h"
#include "lintel/ui/events.h"
#include "lintel/ui/fatal_error.h"
#include "lintel/ui/line_input.h"
#include "lintel/ui/menus.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/options.h"
#include "lintel/ui/paged_output.h"
#include "lintel/ui/upcalls.h"
#include "lintel/viewers/help.h"
#include "lintel/viewers/pictures/display_graphic.h"
#include "lintel/viewers/pictures/huge_memory.h"
#include "lintel/viewers/sound/sound_playback.h"
#include "lintel/viewers/text_viewer.h"
#include "platform/base/names.h"
#include "platform/dos/drives.h"
#include "platform/dos/host_paths.h"
#include "platform/programs/lintelpx.h"

namespace lintel {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view SHIPPED_SETTINGS =
#include "embedded/lintel.dat.inc"
    ;
constexpr std::string_view SHIPPED_HELP =
#include "embedded/lintel.hlp.inc"
    ;
constexpr std::string_view SHIPPED_INSTRUCTIONS =
#include "embedded/lintel.doc.inc"
    ;

// These hooks let the ui code call shell and viewer functions through Upcalls. The redrawList
// lambda reads CursorIndex when it is called, not when it is stored here.
void FillUpcalls() {
    Upcalls.contextHelp = ContextHelp;
    Upcalls.showAbout = ShowAbout;
    Upcalls.browseDirectoryTree = BrowseDirectoryTree;
    Upcalls.redrawList = [] { RedrawList(CursorIndex); };
    Upcalls.returnToStartDir = GoBackToStartDir;
}

// Leaves in `CommandLineTarget` only a file to view or edit. False when the argument names nothing.
bool ResolveCommandLineTarget() {
    if (CommandLineTarget.empty()) return true;
    // The target is emptied here and refilled only in the file branch, so a mask, a directory or a
    // bad name leaves it empty.
    const std::string path = dos::ListedPath(std::exchange(CommandLineTarget, ""));
    const dos::PathParts parts = dos::SplitPath(path);
    bool found = true;
    if (dos::HasWildcards(parts.FileName())) {
        FileMask = parts.FileName();
    } else if (DirectoryExists(path)) {
        CurrentPath = dos::WithBackslash(path);
        // Returning here keeps the directory itself. For C:\DOCS the step at the end would put its
        // parent, C:\, into CurrentPath.
        return true;
    } else if (FileExists(path) || EditOnStart) {
        // With EditOnStart a name that does not exist yet is accepted too.
        CurrentPath = parts.directory;
        CommandLineTarget = parts.FileName();
    } else {
        ShowMessage("Nonexistent file or directory:", Verbatim(path), MB_BEEP_OK);
        found = false;
    }
    if (DirectoryExists(parts.directory)) CurrentPath = parts.directory;
    return found;
}

void RunShell() {
    StartDir = dos::CurrentDirectory(dos::CurrentDrive());
    // This is the fallback when the argument names no existing directory.
    CurrentPath = dos::WithBackslash(StartDir);
    // This test comes before the next one because a bad name also leaves the target empty, and the
    // user would get a second message. Without /EXIT the shell opens despite the bad name.
    if (!ResolveCommandLineTarget() && ExitAfterCommandLine) return;
    if (CommandLineTarget.empty() && ExitAfterCommandLine) {
        return ShowMessage("With /EXIT parameter, you must specify", "a file to view or edit.", MB_BEEP_OK);
    }
    if (CommandLineTarget.empty() && !SkipOpeningScreen) ShowTitleAndAbout();
    SetDosCurrentDir();
    AddToHistory(CurrentPath, PathHistory);
    MainLoop();
}

}  // namespace

platform::Program LintelProgram() {
    using Kind = platform::DataFile::Kind;
    return {"lintel",
            ProgramMain,
            {{SettingsFileName, SHIPPED_SETTINGS, Kind::Settings},
             {HelpFileName, SHIPPED_HELP, Kind::Help},
             {DocFileName, SHIPPED_INSTRUCTIONS, Kind::Help},
             platform::Lintelpx()}};
}

void ProgramMain() {
    StartModules();
    Run();
}

void StartModules() {
    FillUpcalls();
    InitScreen();
    InitMouse();
    InitPagedOutput();
    InitEmsUnit();
    InitSwapUnit();
    InitTreeUnit();
    InitEditorUnit();
    InitLineInput();
    InitViewerUnit();
    InitHelp();
    InitDirectoryListUnit();
    InitCurrentPath();
    InitDialogs();
    InitEventInput();
    InitTimeStampUnit();
    InitVectorSlotUnit();
    InitFormatUnit();
    InitFileOpsUnit();
    // Starting a module resets its state, so a module that owns an option read here must be
    // started earlier, or the loaded value is lost.
    LoadSettings();
    InitHugeMemUnit();
    InitGraphicsUnit();
    InitSoundUnit();
}

void Run() {
    // Both notices return before the mouse and the text mode are touched, so there is nothing to
    // restore.
    if (ShowVersionOnly) return PrintVersion();
    if (ShowSwitchHelp) return ShowSwitchScreen();

    if (NoMouse) MousePresent = false;
    ResetMouse();
    ApplyVideoMode();
    if (EmsEnabled) DetectEms();
    RefreshMenuTexts();
    RunShell();

    ClockVisible = false;
    // RunShell's early returns come through here as well. The start mode is restored first because
    // the exit screen is meant to stay on display.
    RestoreStartMode();
    if (StartedFromMenu) {
        ClearRows(1, ScreenRows, FgGray + BgBlack);
    } else {
        ShowExitScreen();
    }
}

}  // namespace lintel
