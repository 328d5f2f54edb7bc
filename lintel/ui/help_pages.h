// The pages of LINTEL.HLP, and the one that F1 shows in the screen in front.
#pragma once

namespace lintel {

enum HelpPageNumber : int {
    HELP_INSTRUCTIONS = 0,
    HELP_HOTKEYS = 1,
    HELP_ABOUT = 2,
    HELP_MAIN_SCREEN = 3,
    HELP_PRINTING = 4,
    HELP_EDITOR = 5,
    HELP_EDIT_NAME = 6,
    HELP_GO_TO_PATH = 7,
    HELP_NEW_DIRECTORY = 8,
    HELP_DOS_COMMAND = 9,
    HELP_FIND = 10,
    HELP_COPY_MOVE = 11,
    HELP_RENAME = 12,
    HELP_DUPLICATE = 13,
    HELP_DELETE = 15,
    HELP_TREE = 16,
    HELP_SORT_ORDER = 17,
    HELP_WORKSHEET = 18,
    HELP_MORE_PROMPT = 19,
    HELP_PRINTER_RETRY = 20,
    HELP_ATTRIBUTES = 21,
    HELP_QUIT = 22,
    HELP_MARKED_DIRECTORY = 23,
    HELP_COMPRESS = 24,
    HELP_HOTKEY_SETUP = 25,
    HELP_FORMAT = 26,
    HELP_MAKER = 27,
    HELP_WARRANTY = 28,
    HELP_DATE_TIME = 29,
    HELP_FILE_MASK = 30,
    HELP_DESCRIPTION = 31,
    HELP_READMES = 32,
};

// A dialog with this page leaves F1, F2 and F9 to its caller.
constexpr HelpPageNumber NO_HELP = HELP_INSTRUCTIONS;

// Each screen sets it before it waits.
inline HelpPageNumber HelpPage = NO_HELP;

}  // namespace lintel
