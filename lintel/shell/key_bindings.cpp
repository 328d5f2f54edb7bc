#include "lintel/shell/key_bindings.h"

#include <algorithm>

#include "lintel/shell/commands/run_command.h"
#include "lintel/shell/directory_list.h"
#include "lintel/shell/directory_sort.h"
#include "lintel/shell/edit_commands.h"
#include "lintel/shell/file_commands/duplicate.h"
#include "lintel/shell/file_commands/file_operation.h"
#include "lintel/shell/file_commands/find_file.h"
#include "lintel/shell/file_commands/readmes.h"
#include "lintel/shell/file_mask.h"
#include "lintel/shell/file_panel.h"
#include "lintel/shell/formatter/format_dialog.h"
#include "lintel/shell/hotkey_setup.h"
#include "lintel/shell/marks.h"
#include "lintel/shell/navigation.h"
#include "lintel/shell/open_entry.h"
#include "lintel/shell/option_commands.h"
#include "lintel/shell/reports.h"
#include "lintel/ui/date_time_dialog.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/options.h"
#include "lintel/ui/user_hotkeys.h"
#include "lintel/viewers/describe.h"
#include "lintel/viewers/help.h"

namespace lintel {
namespace {

struct Shortcut {
    Command command;
    KeyWord key;
};

constexpr Shortcut SHORTCUTS[] = {
    {CMD_COPY, KEY_F3},
    {CMD_MOVE, KEY_F4},
    {CMD_DUPLICATE, ShiftF(3)},
    {CMD_RENAME, ShiftF(4)},
    {CMD_DELETE, KEY_DEL},
    {CMD_MAKE_DIRECTORY, KEY_INS},
    {CMD_GO_TO_PATH, KEY_F10},
    {CMD_QUIT, KEY_ESC},
    {CMD_EXECUTE, Plain('/')},
    {CMD_DESCRIBE, Plain('*')},
    {CMD_HIDE, Plain('@')},
    {CMD_PROTECT, Plain('#')},
    {CMD_MARKED_INFO, Ctrl('I')},
    {CMD_READMES, Ctrl('R')},
    {CMD_TOGGLE_MARK, KEY_SPACE},
    {CMD_MARK_ALL, Plain('+')},
    {CMD_UNMARK_ALL, Plain('-')},
    {CMD_VIEW_MARKED, KEY_CTRL_ENTER},
    {CMD_VIEW_MARKED_FROM_CURSOR, Ctrl('Z')},
    {CMD_TOGGLE_ALL, Plain('~')},
    {CMD_TREE, ShiftF(10)},
    {CMD_SORT_ORDER, KEY_F6},
    {CMD_SOUND, KEY_F2},
    {CMD_HOTKEY_SETUP, Ctrl('H')},
    {CMD_DATE_TIME, Ctrl('T')},
    {CMD_FILE_MASK, Ctrl('M')},
    {CMD_VIDEO_MODE, Ctrl('V')},
    {CMD_VIEW, KEY_ENTER},
    {CMD_EDIT, KEY_F7},
    {CMD_FIND, KEY_F8},
    {CMD_PRINT_DIRECTORY, KEY_F5},
    {CMD_FIND_NEXT, ShiftF(8)},
    {CMD_NEW_FILE, ShiftF(7)},
    {CMD_ABOUT, KEY_F9},
    {CMD_HOTKEY_HELP, ShiftF(1)},
    {CMD_COMPRESS, Ctrl('C')},
    {CMD_DECOMPRESS, Ctrl('D')},
    {CMD_FORMAT_A, Ctrl('A')},
    {CMD_FORMAT_B, Ctrl('B')},
    {CMD_DOS_SHELL, ShiftF(5)},
};

template <Action action>
void ThenRedrawList() {
    action();
    RedrawList(CursorIndex);
}

template <Action action>
void WithGreyMenuBar() {
    GreyMenuBar();
    action();
}

template <int number>
void UserHotKey() {
    RunHotKey(HotkeyPaths[number], HotkeyCommands[number], true);
}

constexpr KeyBinding KEY_BINDINGS[] = {
    // The cursor
    {KEY_UP, MoveCursorUp},
    {KEY_LEFT, MoveCursorUp},
    {KEY_DOWN, MoveCursorDown},
    {KEY_RIGHT, MoveCursorDown},
    {KEY_PGUP, MoveCursorPageUp},
    {KEY_PGDN, MoveCursorPageDown},
    {KEY_HOME, MoveCursorToFirst},
    {KEY_END, MoveCursorToLast},

    // Marks
    {KEY_SPACE, [] { ToggleMark(CursorIndex, true); }},
    {Plain('+'), ThenRedrawList<MarkAll>},
    {Plain('='), ThenRedrawList<MarkAll>},
    {Plain('~'), ThenRedrawList<ToggleAllMarks>},
    {Plain('`'), ThenRedrawList<ToggleAllMarks>},
    {Plain('-'), ThenRedrawList<UnmarkAll>},
    {Plain('_'), ThenRedrawList<UnmarkAll>},

    // Directories
    {KEY_ENTER, OpenCursorEntry},
    {KEY_INS, AskNewDirectory},
    {KEY_F10, AskPathToGoTo},
    {ShiftF(10), PickPathFromTree},

    // File commands
    {KEY_F3, [] { RunFileOperation(FileOperation::Copy); }},
    {KEY_F4, [] { RunFileOperation(FileOperation::Move); }},
    {KEY_DEL, [] { RunFileOperation(FileOperation::Delete); }},
    {ShiftF(4), [] { RunFileOperation(FileOperation::Rename); }},
    {Plain('@'), [] { RunFileOperation(FileOperation::Hide); }},
    {Plain('#'), [] { RunFileOperation(FileOperation::Protect); }},
    {Ctrl('C'), [] { RunFileOperation(FileOperation::Compress); }},
    {Ctrl('D'), [] { RunFileOperation(FileOperation::Decompress); }},
    {ShiftF(3), DuplicateFile},
    {KEY_F8, [] { FindFile(false); }},
    {ShiftF(8), [] { FindFile(true); }},
    {Ctrl('R'), ConcatenateReadmes},

    // Viewing and help
    {KEY_CTRL_ENTER, [] { ViewMarkedFiles(1); }},
    {Ctrl('Z'), [] { ViewMarkedFiles(CursorIndex); }},
    {KEY_F1, [] { ContextHelp(HELP_MAIN_SCREEN); }},
    {ShiftF(1), [] { ContextHelp(HELP_HOTKEYS); }},
    {KEY_F9, ShowAbout},

    // Descriptions and reports
    {Plain('*'), [] { DescribeFile(CursorIndex, false); }},
    {Ctrl('I'), ShowMarkedFileInfo},
    {KEY_F5, PrintDirectoryListing},

    // Editing
    {KEY_F7, EditCursorEntry},
    {ShiftF(7), EditNamedFile},

    // Running commands
    {Plain('/'), [] { AskAndRunCommand(); }},
    {Plain('?'), [] { AskAndRunCommand(); }},
    {ShiftF(5), [] { RunHotKey("", "*", true); }},
    {AltF(1), UserHotKey<1>},
    {AltF(2), UserHotKey<2>},
    {AltF(3), UserHotKey<3>},
    {AltF(4), UserHotKey<4>},
    {AltF(5), UserHotKey<5>},
    {AltF(6), UserHotKey<6>},
    {AltF(7), UserHotKey<7>},
    {AltF(8), UserHotKey<8>},
    {AltF(9), UserHotKey<9>},
    {AltF(10), UserHotKey<10>},

    // Diskettes
    {Ctrl('A'), [] { FormatDiskette('A', true); }},
    {Ctrl('B'), [] { FormatDiskette('B', true); }},

    // Settings
    {KEY_F2, WithGreyMenuBar<ToggleSound>},
    {KEY_F6, ThenRedrawList<ChooseSortOrder>},
    {Ctrl('H'), EditHotKeys},
    {Ctrl('M'), AskFileMask},
    {Ctrl('T'), SetDateTimeDialog},
    {Ctrl('V'), ToggleRowCount},
};

struct CommandBinding {
    Command command;
    Action action;
};

constexpr CommandBinding MENU_ONLY_COMMANDS[] = {
    {CMD_OPENING_SCREEN, ToggleOpeningScreen},     {CMD_CHANGE_DIR_OPTION, ToggleChangeDir},
    {CMD_DEFAULT_VIDEO_MODE, MakeRowCountDefault}, {CMD_SCREEN_SAVER, AskSaverMinutes},
    {CMD_CLOCK_FORMAT, ToggleClockFormat},         {CMD_INSTRUCTIONS, [] { ContextHelp(HELP_INSTRUCTIONS); }},
};

}  // namespace

KeyWord ShortcutOf(Command command) {
    const int hotkey = command - CMD_FIRST_HOTKEY + 1;
    if (hotkey >= 1 && hotkey <= HOTKEY_COUNT) return AltF(hotkey);
    const auto found = std::ranges::find(SHORTCUTS, command, &Shortcut::command);
    return found == std::end(SHORTCUTS) ? NO_KEY : found->key;
}

Action ActionOfCommand(Command command) {
    const auto found = std::ranges::find(MENU_ONLY_COMMANDS, command, &CommandBinding::command);
    return found == std::end(MENU_ONLY_COMMANDS) ? nullptr : found->action;
}

Action ActionOfKey(KeyWord key) {
    // Punctuation counts by its character alone, so that the keypad works too.
    if (CharOf(key) > ' ') key = Plain(CharOf(key));
    const auto found = std::ranges::find(KEY_BINDINGS, key, &KeyBinding::key);
    return found == std::end(KEY_BINDINGS) ? nullptr : found->action;
}

}  // namespace lintel
