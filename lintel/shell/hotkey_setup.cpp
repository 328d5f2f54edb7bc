#include "lintel/shell/hotkey_setup.h"

#include "lintel/shell/settings.h"
#include "lintel/shell/tree_browser.h"
#include "lintel/ui/clock_display.h"
#include "lintel/ui/events.h"
#include "lintel/ui/line_input.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/menus.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"
#include "lintel/ui/user_hotkeys.h"

namespace lintel {
namespace {

// The fields count from 0, row by row: each key's path, then its command.
constexpr int FIELDS_PER_ROW = 2;
constexpr int FIELD_COUNT = HOTKEY_COUNT * FIELDS_PER_ROW;
constexpr int KEY_COLUMN = 5;
constexpr int FIELD_COLUMNS[FIELDS_PER_ROW] = {15, 43};

constexpr Command FIRST_FIELD_AREA = 100;

int KeyNumberOf(int field) { return field / FIELDS_PER_ROW + 1; }

std::string& TextOf(int field) {
    return (field % FIELDS_PER_ROW == 0 ? HotkeyPaths : HotkeyCommands)[KeyNumberOf(field)];
}

// Empty when none was picked, or when it would have to be cut and so lead somewhere else.
std::string PickPath() {
    const SavedScreen saved;
    std::string path = BrowseDirectoryTree();
    if (Length(path) > HOTKEY_FIELD_WIDTH) path = dos::WithoutBackslash(path);
    if (Length(path) <= HOTKEY_FIELD_WIDTH) return path;
    saved.Restore();
    ShowMessage("This path is too long for a hot key:", Verbatim(path), MB_BEEP_OK);
    return "";
}

int NextField(int field) {
    const int clicked = CommandCode - FIRST_FIELD_AREA;
    if (clicked >= 0 && clicked < FIELD_COUNT) return clicked;
    switch (KeyCode) {
        case KEY_ENTER:
        case KEY_TAB: field += 1; break;
        case KEY_SHIFT_TAB: field -= 1; break;
        case KEY_DOWN: field += FIELDS_PER_ROW; break;
        case KEY_UP: field -= FIELDS_PER_ROW; break;
    }
    return (field + FIELD_COUNT) % FIELD_COUNT;
}

class HotkeySetup {
public:
    void Run() const {
        Draw();
        int field = 0;
        while (EditField(field)) field = NextField(field);
    }

private:
    HotArea AreaOf(int field) const {
        const int row = top_ + 2 + KeyNumberOf(field);
        const int col = FIELD_COLUMNS[field % FIELDS_PER_ROW];
        return {row, row, col, col + HOTKEY_FIELD_WIDTH - 1, FIRST_FIELD_AREA + field};
    }

    HotAreas FieldAreas() const {
        HotAreas areas;
        for (int field = 0; field < FIELD_COUNT; ++field) areas.push_back(AreaOf(field));
        return areas;
    }

    InputField InputFor(int field) const {
        return {.row = AreaOf(field).row1,
                .col = AreaOf(field).col1,
                .maxLen = HOTKEY_FIELD_WIDTH,
                .exitKeys = {KEY_ENTER, KEY_ESC, KEY_UP, KEY_DOWN, KEY_TAB, KEY_SHIFT_TAB, KEY_F8, KEY_F10},
                .attrAfter = static_cast<Attribute>(FgBlue + BgGray),
                .attrEditing = ATTR_NORMAL,
                .buttons = {{top_ + 14, 46, 50, KEY_F10}, {top_ + 17, 28, 31, KEY_F8}},
                .exitAreas = FieldAreas(),
                .discardKeys = {KEY_ESC, KEY_F8}};
    }

    void WriteHint(int line, std::string_view text) const {
        WriteHighlightedLine(top_ + line, text, FgBlack + BgGray, FgWhite + BgBlue);
    }

    void Draw() const {
        GreyMenuBar();
        DrawBox(top_, 3, 19, 76);
        WriteCentred(top_ + 1, 1, ScreenCols, FgBlack + BgGray, "Hot-Key Setup");
        WriteAt(top_ + 2, KEY_COLUMN, FgRed + BgGray, "Key");
        WriteAt(top_ + 2, FIELD_COLUMNS[0], FgRed + BgGray, "Path to Go To");
        WriteAt(top_ + 2, FIELD_COLUMNS[1], FgRed + BgGray, "Command to Execute");
        WriteHint(14, "Tab/Arrows/ENTER move around.  Press ~ F10 ~ when you're finished.");
        WriteCentred(top_ + 15, 1, ScreenCols, FgBlack + BgGray,
                     "* by itself in Command column shells to DOS prompt.");
        WriteCentred(top_ + 16, 1, ScreenCols, FgBlack + BgGray,
                     "%f = Highlighted File   %m = Marked Files   %p = Current Path");
        WriteHint(17, "~ F8 ~ views directory tree.");

        ClearHotAreas();
        AddWholeHelpLabelArea();
        for (int field = 0; field < FIELD_COUNT; ++field) {
            const InputField input = InputFor(field);
            WriteAt(input.row, KEY_COLUMN, input.attrAfter, "Alt-F" + IntToStr(KeyNumberOf(field)));
            WriteAt(input.row, input.col, input.attrAfter, TextOf(field));
        }
    }

    // False when the user has finished.
    bool EditField(int field) const {
        HelpPage = HELP_HOTKEY_SETUP;
        // In 25 rows the box covers the clock.
        ClockVisible = ScreenRows > 25;
        std::string text = TextOf(field);
        EditLine(InputFor(field), text);
        if (KeyCode == KEY_ESC) return false;
        if (KeyCode == KEY_F8) {
            const std::string path = PickPath();
            text = path.empty() ? TextOf(field) : path;
            KeyCode = NO_KEY;
            CommandCode = NO_COMMAND;
        }
        HotkeysChanged |= text != TextOf(field);
        TextOf(field) = text;
        return KeyCode != KEY_F10;
    }

    const int top_ = ScreenRows / 2 - 9;
};

}  // namespace

void EditHotKeys() {
    HotkeySetup().Run();
    RefreshMenuTexts();
    SaveSettings();
    RedrawMainScreen();
}

}  // namespace lintel
