// The mouse driver. The pointer on the screen is the terminal's own.
#pragma once

#include <cstdint>

#include "platform/host/console.h"

namespace pc {

constexpr uint8_t MOUSE_VECTOR = 0x33;
constexpr int MOUSE_PIXELS_PER_CELL = 8;

using host::LEFT_BUTTON;
using host::MIDDLE_BUTTON;
using host::RIGHT_BUTTON;

struct MouseState {
    int buttons = 0;
    int x = 0;
    int y = 0;
    bool operator==(const MouseState&) const = default;
};

// False when no driver answers.
bool ResetMouseDriver();
void ShowMousePointer();
void HideMousePointer();
bool MousePointerShown();
void SetMouseLimits(int maxX, int maxY);
// The state moves on by one event with each wait, so a loop that reads it between waits misses nothing.
MouseState ReadMouse();

// The driver's own interrupt, and its start at boot.
void MoveMouse(const host::MouseEvent& event);
void InstallMouseDriver();

}  // namespace pc
