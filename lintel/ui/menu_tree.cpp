/*
 * Makes the contents of the six menus as plain data: texts, columns, activation keys and command
 * codes. MenuTree puts together the lists that the functions above it return. The sound and
 * change-directory options, the font test and the user hot keys are read during the call, so the
 * result is a snapshot and has to be made again when one of them changes.
 */
#include "lintel/ui/menu_tree.h"

#include "lintel/ui/options.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"
#include "lintel/ui/user_hotkeys.h"

namespace lintel {
namespace {

// The blanks inside the texts line up the key names at the right: each text here has 29
// characters, its '~' included. A new item needs the same length and a hot letter that is still
// free in its menu.
std::vector<MenuItem> FileItems() {
    return {
        {"C~opy file(s)            [F3]", CMD_COPY},        {"M~ove file(s)            [F4]", CMD_MOVE},
        {"D~uplicate file    [Shift-F3]", CMD_DUPLICATE},   {"E~rase file(s)          [Del]", CMD_DELETE},
        {"V~iew file/Go to Dir  [Enter]", CMD_VIEW},        {"F~ile Information         [*]", CMD_DESCRIBE},
        {"I~nfo on marked files [Ctl-I]", CMD_MARKED_INFO}, {"A~lter (edit) file       [F7]", CMD_EDIT},
        {"N~ew file          [Shift-F7]", CMD_NEW_FILE},    {"H~ide/unhide file(s)      [@]", CMD_HIDE},
        {"W~rite-protect file(s)    [#]", CMD_PROTECT},     {"Concatenate R~eadmes  [Ctl-R]", CMD_READMES},
        {"Q~uit                   [Esc]", CMD_QUIT},
    };
}

std::vector<MenuItem> DirectoryItems() {
    return {
        {"C~reate Subdirectory      [Ins]", CMD_MAKE_DIRECTORY},
        {"G~o to Drive/Path         [F10]", CMD_GO_TO_PATH},
        {"P~rint directory           [F5]", CMD_PRINT_DIRECTORY},
        {"F~ind file                 [F8]", CMD_FIND},
        {"N~ext match          [Shift-F8]", CMD_FIND_NEXT},
        {"R~ename file(s)      [Shift-F4]", CMD_RENAME},
        {"Toggle file M~ark       [Space]", CMD_TOGGLE_MARK},
        {"Mark A~ll files             [+]", CMD_MARK_ALL},
        {"U~nmark all files           [-]", CMD_UNMARK_ALL},
        {"T~oggle all marks           [~]", CMD_TOGGLE_ALL},
        {"V~iew marked files  [Ctl-Enter]", CMD_VIEW_MARKED},
        {"S~ee marked from cursor [Ctl-Z]", CMD_VIEW_MARKED_FROM_CURSOR},
        {"D~irectory Tree     [Shift-F10]", CMD_TREE},
    };
}

std::vector<MenuItem> RunItems() {
    std::vector<MenuItem> items = {
        {"E~xecute command                          [/]", CMD_EXECUTE},
        {"D~OS shell                         [Shift-F5]", CMD_DOS_SHELL},
    };
    // The number stands in the text twice, so a second digit costs the label one column: 5 + 31 +
    // 7 + 1 + 1 = 45 for 1 and 5 + 30 + 7 + 2 + 1 = 45 for 10, if the label fills its width. The
    // '~' follows the last digit, so 10 would answer to 0. The command codes of the hot keys have
    // to be consecutive.
    for (int n = 1; n <= HOTKEY_COUNT; ++n) {
        const std::string number = IntToStr(n);
        const std::string label = HotkeyMenuLabel(n, 32 - Length(number));
        items.push_back(
            {PadRight(number + "~.", ' ', 5) + label + " [Alt-F" + number + "]", CMD_FIRST_HOTKEY + n - 1});
    }
    return items;
}

std::vector<MenuItem> MiscItems() {
    return {
        {"C~ompress text          [Ctl-C]", CMD_COMPRESS},
        {"D~ecompress text        [Ctl-D]", CMD_DECOMPRESS},
        {"Format disk in drive A~ [Ctl-A]", CMD_FORMAT_A},
        {"Format disk in drive B~ [Ctl-B]", CMD_FORMAT_B},
    };
}

// The sound and change-directory texts name what choosing them will do, not the present state. The
// length of the list depends on the adapter, so an item is known by its command code and not by
// its place.
std::vector<MenuItem> SettingsItems() {
    std::vector<MenuItem> items = {
        {"D~irectory sort order   [F6]", CMD_SORT_ORDER},
        {"Set F~ile Mask       [Ctl-M]", CMD_FILE_MASK},
        {SoundOff ? "Turn S~ound on          [F2]" : "Turn S~ound off         [F2]", CMD_SOUND},
        {ReturnToStartOption ? "Enable C~hange Dir option" : "Disable C~hange Dir option",
         CMD_CHANGE_DIR_OPTION},
        {"A~M/PM - 24 Hour toggle", CMD_CLOCK_FORMAT},
        {"I~nactivity Screen Saver", CMD_SCREEN_SAVER},
        {"Set Up H~otkeys      [Ctl-H]", CMD_HOTKEY_SETUP},
        {"Set DOS T~ime/Date   [Ctl-T]", CMD_DATE_TIME},
    };
    if (HasSmallFont()) {
        items.push_back({"V~ideo mode toggle   [Ctl-V]", CMD_VIDEO_MODE});
        items.push_back({"M~ake video mode default", CMD_DEFAULT_VIDEO_MODE});
    }
    return items;
}

std::vector<MenuItem> HelpItems() {
    return {
        {"I~nstructions      [F1]", CMD_INSTRUCTIONS},
        {"H~otkey info [Shift-F1]", CMD_HOTKEY_HELP},
        {"A~bout Lintel [F9]", CMD_ABOUT},
    };
}

}  // namespace

// Items start one column to the right of the name on the bar, except under Help. There the widest
// text has 23 characters, which from column 74 would run off an 80-column screen; from 57 the
// right border falls on 57 + 23 - 1 = 79.
std::vector<Menu> MenuTree() {
    return {
        {"F~ile", 2, Alt('F'), 3, FileItems()},           {"D~irectory", 12, Alt('D'), 13, DirectoryItems()},
        {"R~un", 27, Alt('R'), 28, RunItems()},           {"M~isc.", 36, Alt('M'), 37, MiscItems()},
        {"S~ettings", 47, Alt('S'), 48, SettingsItems()}, {"F1 H~elp", 73, Alt('H'), 57, HelpItems()},
    };
}

}  // namespace lintel
