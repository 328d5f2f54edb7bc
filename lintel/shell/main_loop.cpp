#include "lintel/shell/main_loop.h"

#include "lintel/shell/command_line.h"
#include "lintel/shell/current_path.h"
#include "lintel/shell/directory_list.h"
#include "lintel/shell/file_panel.h"
#include "lintel/shell/key_bindings.h"
#include "lintel/shell/name_search.h"
#include "lintel/shell/navigation.h"
#include "lintel/ui/clock_display.h"
#include "lintel/ui/events.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/text.h"

namespace lintel {
namespace {

enum : Command {
    CLOSE_BOX_AREA = 105,
    LIST_AREA = 200,
};

void ShowMarkedTotals() {
    const auto figure = [](int64_t number) { return Highlighted(IntToStr(number)); };
    if (!AnythingMarked()) return ClearBottomRows(BarText);
    WriteMessageLine(figure(MarkedFileCount) + (MarkedFileCount == 1 ? " file" : " files") +
                     " marked, totalling " + figure(MarkedBytes) + " bytes.");
    WriteStatusLine(figure(MarkedBytesFloppy) + " bytes needed on floppy, " + figure(MarkedBytesHardDisk) +
                    " on hard disk.");
}

void SetPanelHotAreas() {
    ClearHotAreas();
    PanelScrollBar().AddHotAreas(ThumbRow);
    AddHotArea(FIRST_LIST_ROW, LastListRow(), FIRST_LIST_COLUMN, LAST_LIST_COLUMN, LIST_AREA);
    AddHotArea(4, 4, 13, 13, CLOSE_BOX_AREA);
    AddHotArea(ScreenRows - 3, ScreenRows - 3, 15, 34, CMD_DATE_TIME);
}

void WaitAtPanel(const NameSearch& search) {
    DrawMenuBar();
    DrawListRow(CursorIndex - TopIndex, true);
    ShowCursorHostName();
    search.ShowMatch();
    GetEvent(true);
    DrawListRow(CursorIndex - TopIndex, false);
}

// The left button moves the cursor or opens its entry; the middle button marks.
KeyWord ClickInList() {
    const bool middle = CommandCode == CMD_MIDDLE_BUTTON;
    if (HotAreaAt() != LIST_AREA) {
        CommandCode = NO_COMMAND;
        return KEY_SPACE;
    }
    const int index = TopIndex + MouseRow - FIRST_LIST_ROW;
    if (index == CursorIndex && !middle) return KEY_ENTER;
    if (index > DirEntryCount()) {
        Beep();
        return NO_KEY;
    }
    CursorIndex = index;
    return middle ? KEY_SPACE : NO_KEY;
}

// The key that `CommandCode` stands for. A command without one is carried out here.
KeyWord KeyOfCommand() {
    if (const KeyWord key = ScrollBarKey(CommandCode)) return key;
    switch (CommandCode) {
        case CLOSE_BOX_AREA: return KEY_ESC;
        case LIST_AREA:
        case CMD_MIDDLE_BUTTON: return ClickInList();
        case THUMB_AREA: DragListThumb(); return NO_KEY;
    }
    if (const KeyWord shortcut = ShortcutOf(CommandCode)) return shortcut;
    const Action action = ActionOfCommand(CommandCode);
    action ? action() : Beep();
    return NO_KEY;
}

bool ConfirmQuit() {
    GreyMenuBar();
    HelpPage = HELP_QUIT;
    return AskYesNo("You are about to leave Lintel.", "Is that what you want to do?");
}

// False when the user wants to leave. Any event but a search key ends the search.
bool HandleEvent(NameSearch& search) {
    if (CommandCode != NO_COMMAND) KeyCode = KeyOfCommand();
    const Action action = ActionOfKey(KeyCode);
    if (action || KeyCode == NO_KEY || KeyCode == KEY_ESC) {
        search = {};
        if (KeyCode == KEY_ESC) return !ConfirmQuit();
        if (action) action();
    } else if (KeyCode == KEY_BACKSPACE) {
        search.Backspace();
    } else {
        search.Type(CharOf(KeyCode));
    }
    return true;
}

}  // namespace

void MainLoop() {
    ReadDirectory(true, true);
    if (CommandLineTarget.empty()) {
        RedrawMainScreen();
    } else {
        NameToSelect = CommandLineTarget;
        SelectNamedEntry();
        DrawTitleScreen();
    }

    NameSearch search;
    for (bool goOn = true; goOn;) {
        ShowMarkedTotals();
        SetPanelHotAreas();
        ClockVisible = true;
        const bool fromCommandLine = EditOnStart || !CommandLineTarget.empty();
        if (fromCommandLine) {
            KeyCode = EditOnStart ? ShiftF(7) : KEY_ENTER;
            CommandCode = NO_COMMAND;
        } else {
            WaitAtPanel(search);
        }
        goOn = HandleEvent(search) && !(fromCommandLine && ExitAfterCommandLine);
        CommandLineTarget.clear();
        EditOnStart = false;
    }
}

}  // namespace lintel
