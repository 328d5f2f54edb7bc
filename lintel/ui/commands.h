// The codes that menu items and hot areas put into `CommandCode`. Screens add codes of their own.
#pragma once

namespace lintel {

using Command = int;

enum : Command {
    NO_COMMAND = 0,

    CMD_COPY = 1001,
    CMD_MOVE,
    CMD_DUPLICATE,
    CMD_RENAME,
    CMD_DELETE,
    CMD_MAKE_DIRECTORY,
    CMD_GO_TO_PATH,
    CMD_QUIT,
    CMD_EXECUTE,
    CMD_DESCRIBE,
    CMD_HIDE,
    CMD_PROTECT,
    CMD_MARKED_INFO,
    CMD_READMES,

    CMD_HELP_LABEL = 1111,

    CMD_TOGGLE_MARK = 2001,
    CMD_MARK_ALL,
    CMD_UNMARK_ALL,
    CMD_VIEW_MARKED,
    CMD_VIEW_MARKED_FROM_CURSOR,
    CMD_TOGGLE_ALL,
    CMD_TREE,

    CMD_SORT_ORDER = 3001,
    CMD_SOUND,
    CMD_OPENING_SCREEN,
    CMD_CHANGE_DIR_OPTION,
    CMD_HOTKEY_SETUP,
    CMD_DATE_TIME,
    CMD_FILE_MASK,
    CMD_VIDEO_MODE,
    CMD_DEFAULT_VIDEO_MODE,
    CMD_SCREEN_SAVER,
    CMD_CLOCK_FORMAT,

    CMD_VIEW = 4001,
    CMD_EDIT,
    CMD_FIND,
    CMD_PRINT_DIRECTORY,
    CMD_FIND_NEXT,
    CMD_NEW_FILE,

    CMD_INSTRUCTIONS = 5001,
    CMD_ABOUT,
    CMD_HOTKEY_HELP,

    CMD_COMPRESS = 6001,
    CMD_DECOMPRESS,
    CMD_FORMAT_A,
    CMD_FORMAT_B,

    CMD_FIRST_HOTKEY = 7001,
    CMD_DOS_SHELL = 7011,

    CMD_MIDDLE_BUTTON = 9000,
    CMD_NO_AREA = 9999,

    // From here on, a click repeats while the button is held.
    FIRST_REPEATING_COMMAND = 10000,
    CMD_DRAG_START = 10500,
    CMD_DRAGGING = 10501,
    LAST_DRAG_COMMAND = 10599,
};

}  // namespace lintel
