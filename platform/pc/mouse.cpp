/*
 * Turns the terminal's mouse events, given in cells, into the pixel position, mickeys and handler
 * calls of a mouse driver. MoveMouse updates the state first, so that a handler which calls
 * ReadMouse sees the new one, and then reports either travel or new presses. All state lives in
 * one Driver, which a reset replaces as a whole, and a change of handler also tells the host how
 * much to report.
 */
#include "platform/pc/mouse.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/pc/machine.h"
#include "platform/pc/vectors.h"
#include "platform/pc/video.h"

namespace pc {
namespace {

struct Driver {
    MouseState state;
    int maxX = TEXT_COLUMNS * MOUSE_PIXELS_PER_CELL - 1;
    int maxY = 25 * MOUSE_PIXELS_PER_CELL - 1;
    // Hides add up: after two of them from 0 it takes two shows to bring the pointer back, while
    // further shows leave the count at 0.
    int showCount = -1;  // the pointer shows at 0
    std::optional<host::MouseEvent> lastEvent;
    Mickeys perCell{8, 16};
    Mickeys motion;
    MouseHandler handler = nullptr;
    int handledConditions = 0;
    bool inUse = false;  // a program has reset the driver
};

Driver Mouse;

void DriverEntry() {}

void ReportWhatIsWanted() {
    using host::MouseReports;
    const MouseReports reports = !Mouse.inUse                            ? MouseReports::None
                                 : Mouse.handledConditions & MOUSE_MOVED ? MouseReports::Motion
                                                                         : MouseReports::Buttons;
    HostConsole().ReportMouse(reports);
}

void CallMouseHandler(int conditions) {
    // The handler is not null here, because SetMouseHandler keeps no conditions for a null one.
    if (conditions & Mouse.handledConditions) Mouse.handler(conditions);
}

int ConditionsOfPresses(int buttons) {
    return (buttons & LEFT_BUTTON ? LEFT_PRESSED : 0) | (buttons & RIGHT_BUTTON ? RIGHT_PRESSED : 0) |
           (buttons & MIDDLE_BUTTON ? MIDDLE_PRESSED : 0);
}

// The steps across are spread evenly among those down.
void Travel(Mickeys distance) {
    const int64_t across = std::abs(distance.across);
    const int64_t steps = across + std::abs(distance.down);
    for (int64_t step = 0; step < steps; ++step) {
        // Goes across whenever the rounded-down share grows. One cell right and down at the usual
        // ratio is 8 across and 16 down, so every third of the 24 steps goes across. Without any
        // distance the loop does not run, so nothing is divided by zero.
        if ((step + 1) * across / steps > step * across / steps) {
            Mouse.motion.across += distance.across < 0 ? -1 : 1;
        } else {
            Mouse.motion.down += distance.down < 0 ? -1 : 1;
        }
        CallMouseHandler(MOUSE_MOVED);
    }
}

}  // namespace

bool ResetMouseDriver() {
    // The driver answers only while the vector still points at the entry that InstallMouseDriver
    // put there.
    const bool present = GetVector(MOUSE_VECTOR) == AddressOf(DriverEntry);
    Mouse = {.inUse = present};
    ReportWhatIsWanted();
    return present;
}

void ShowMousePointer() { Mouse.showCount = std::min(Mouse.showCount + 1, 0); }

void HideMousePointer() { --Mouse.showCount; }

bool MousePointerShown() { return Mouse.showCount == 0; }

void SetMouseLimits(int maxX, int maxY) {
    Mouse.maxX = maxX;
    Mouse.maxY = maxY;
}

MouseState ReadMouse() { return Mouse.state; }

bool ReleaseWasLost() { return Mouse.lastEvent && Mouse.lastEvent->releaseLost; }

void SetMickeysPerCell(Mickeys ratio) { Mouse.perCell = ratio; }

Mickeys TakeMouseMotion() { return std::exchange(Mouse.motion, {}); }

void SetMouseHandler(int conditions, MouseHandler handler) {
    Mouse.handler = handler;
    Mouse.handledConditions = handler ? conditions : 0;
    ReportWhatIsWanted();
}

bool HasMouseHandler() { return Mouse.handledConditions != 0; }

void MoveMouse(const host::MouseEvent& event) {
    const host::MouseEvent before =
        std::exchange(Mouse.lastEvent, event).value_or(host::MouseEvent{.row = event.row, .col = event.col});
    const int x = (event.col - 1) * MOUSE_PIXELS_PER_CELL;
    const int y = (event.row - 1) * MOUSE_PIXELS_PER_CELL;
    // The terminal may be larger than the screen: a press out there is no press on the screen's edge.
    const bool outside = Mouse.state.buttons == 0 && (x > Mouse.maxX || y > Mouse.maxY);
    // Terminal cells count from 1, so column 10 gives x 72. While a button is held the position is
    // clamped instead of ignored, so a drag that leaves the limits still gets its release.
    if (!outside) Mouse.state = {event.buttons, std::clamp(x, 0, Mouse.maxX), std::clamp(y, 0, Mouse.maxY)};

    if (event.buttons == before.buttons) {
        Travel(
            {(event.col - before.col) * Mouse.perCell.across, (event.row - before.row) * Mouse.perCell.down});
    } else if (!outside || !MousePointerShown()) {
        // With the pointer hidden it does not matter where a button is pressed.
        CallMouseHandler(ConditionsOfPresses(event.buttons & ~before.buttons));
    }
}

// The terminal reports nothing until a program resets the driver: the user may want to select text.
void InstallMouseDriver() {
    SetVector(MOUSE_VECTOR, AddressOf(DriverEntry));
    Mouse = {};
    ReportWhatIsWanted();
}

}  // namespace pc
