#include "lintel/ui/events.h"

#include "lintel/ui/clock_display.h"
#include "lintel/ui/hot_areas.h"
#include "lintel/ui/menus.h"
#include "lintel/ui/options.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/screen_saver.h"
#include "lintel/ui/upcalls.h"
#include "platform/dos/clock.h"
#include "platform/dos/directory.h"
#include "platform/pc/machine.h"

namespace lintel {
namespace {

constexpr int LAST_TOP_EDGE_ROW = 3;

int CellOf(int pixel) { return pixel / pc::MOUSE_PIXELS_PER_CELL + 1; }

void KeepTime() {
    if (ClockVisible) DrawClock();
    CheckScreenSaver();
}

void SleepUntilInputOrNextSecond() {
    pc::Idle(std::chrono::milliseconds(10 * (100 - dos::GetDateTime().hundredths)));
}

// True when the state differs from the one read before.
bool UpdateMouseState() {
    const pc::MouseState before{MouseButtons, MouseX, MouseY};
    GetMouseState(MouseButtons, MouseX, MouseY);
    return before != pc::MouseState{MouseButtons, MouseX, MouseY};
}

void UpdateMouseCell() {
    MouseCol = CellOf(MouseX);
    MouseRow = CellOf(MouseY);
}

// A button held still repeats, except during a drag: that repeats only at the edges, where it scrolls.
bool HeldButtonRepeats() {
    const bool inDrag = CommandCode >= CMD_DRAG_START && CommandCode <= LAST_DRAG_COMMAND;
    return !inDrag || CellOf(MouseY) <= LAST_TOP_EDGE_ROW || CellOf(MouseY) > ScreenRows - 2;
}

void WaitKeyOrButton() {
    while (true) {
        KeepTime();
        const bool mouseChanged = UpdateMouseState();
        if (Dragging && MouseButtons == 0) {
            Dragging = false;
            KeyCode = KEY_DRAG_END;
            return;
        }
        // A key typed while a button is down waits its turn: the click would wipe it out.
        KeyCode = MouseButtons == 0 ? PollKey() : NO_KEY;
        if (KeyCode != NO_KEY || (MouseButtons != 0 && (mouseChanged || HeldButtonRepeats()))) return;
        SleepUntilInputOrNextSecond();
    }
}

}  // namespace

void GetEvent(bool withMenu) {
    do {
        WaitEventShowingMouse();
        if (withMenu) RunMenuBar();
    } while (MouseButtons & LEFT_BUTTON && !ClickHotArea());
}

void DialogWait(HelpPageNumber helpPage) {
    while (true) {
        GetEvent();
        if (helpPage == NO_HELP) return;
        if (KeyCode == KEY_F1 || CommandCode == CMD_HELP_LABEL) {
            Upcalls.contextHelp(helpPage);
        } else if (KeyCode == KEY_F9) {
            Upcalls.showAbout();
        } else if (KeyCode == KEY_F2 && !SoundToggleBusy) {
            ToggleSound();
        } else {
            return;
        }
    }
}

bool AbortRequested() {
    if (AbortFlag) return true;
    KeepTime();
    const KeyWord key = PollKey();
    if (key != NO_KEY) NoteActivity();
    AbortFlag = key == KEY_ESC;
    return AbortFlag;
}

void WaitEvent() {
    do {
        WaitKeyOrButton();
        UpdateMouseCell();
        CommandCode = NO_COMMAND;
    } while (!MapMouseButtons());
    NoteActivity();
}

void WaitEventShowingMouse() {
    ShowMouse();
    WaitEvent();
    HideMouse();
}

void WaitForChange() {
    ShowMouse();
    while (true) {
        KeepTime();
        const bool mouseChanged = UpdateMouseState();
        KeyCode = mouseChanged ? NO_KEY : PollKey();
        if (mouseChanged || KeyCode != NO_KEY) break;
        SleepUntilInputOrNextSecond();
    }
    UpdateMouseCell();
    HideMouse();
    if (MouseButtons & RIGHT_BUTTON) KeyCode = KEY_ESC;
    NoteActivity();
}

void WaitButtonRelease() {
    ShowMouse();
    while (true) {
        KeepTime();
        UpdateMouseState();
        if (MouseButtons == 0) break;
        SleepUntilInputOrNextSecond();
    }
    NoteActivity();
    HideMouse();
}

void WaitEventAndRelease() {
    WaitEvent();
    WaitMouseRelease();
    UpdateMouseState();
}

void PollEvent() {
    KeepTime();
    KeyCode = PollKey();
    const bool mouseChanged = UpdateMouseState();
    UpdateMouseCell();
    MapMouseButtons();
    if (MouseButtons & LEFT_BUTTON && mouseChanged) ClickHotArea();
}

void ReadMouseCell() {
    UpdateMouseState();
    UpdateMouseCell();
}

bool MapMouseButtons() {
    if (!(MouseButtons & (RIGHT_BUTTON | MIDDLE_BUTTON))) return true;
    WaitMouseRelease();
    if (ReleaseWasLost()) return false;
    if (MouseButtons & RIGHT_BUTTON) {
        KeyCode = KEY_ESC;
    } else {
        KeyCode = KEY_SPACE;
        CommandCode = CMD_MIDDLE_BUTTON;
    }
    return true;
}

void InitEventInput() {
    ClockVisible = false;
    InvalidateClock();
    ClearHotAreas();
    BuildMenus();
    MouseRow = MouseCol = -1;
    AbortFlag = false;
    CommandCode = NO_COMMAND;
    Dragging = false;
    NoteActivity();
    // A scan of one large directory would otherwise see Esc only after it.
    dos::StopListingsWhen(AbortRequested);
}

}  // namespace lintel
