#include "platform/pc/mouse.h"

#include <algorithm>

#include "platform/pc/vectors.h"
#include "platform/pc/video.h"

namespace pc {
namespace {

struct Driver {
    MouseState state;
    int maxX = TEXT_COLUMNS * MOUSE_PIXELS_PER_CELL - 1;
    int maxY = 25 * MOUSE_PIXELS_PER_CELL - 1;
    int showCount = -1;  // the pointer shows at 0
};

Driver Mouse;

void DriverEntry() {}

}  // namespace

bool ResetMouseDriver() {
    Mouse = {};
    return GetVector(MOUSE_VECTOR) == AddressOf(DriverEntry);
}

void ShowMousePointer() { Mouse.showCount = std::min(Mouse.showCount + 1, 0); }

void HideMousePointer() { --Mouse.showCount; }

bool MousePointerShown() { return Mouse.showCount == 0; }

void SetMouseLimits(int maxX, int maxY) {
    Mouse.maxX = maxX;
    Mouse.maxY = maxY;
}

MouseState ReadMouse() { return Mouse.state; }

void MoveMouse(const host::MouseEvent& event) {
    const int x = (event.col - 1) * MOUSE_PIXELS_PER_CELL;
    const int y = (event.row - 1) * MOUSE_PIXELS_PER_CELL;
    // The terminal may be larger than the screen: a press out there is no press on the screen's edge.
    if (Mouse.state.buttons == 0 && (x > Mouse.maxX || y > Mouse.maxY)) return;
    Mouse.state = {event.buttons, std::clamp(x, 0, Mouse.maxX), std::clamp(y, 0, Mouse.maxY)};
}

void InstallMouseDriver() {
    SetVector(MOUSE_VECTOR, AddressOf(DriverEntry));
    ResetMouseDriver();
}

}  // namespace pc
