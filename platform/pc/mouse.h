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

// The unit in which the mouse itself counts its movement. To the right and down are positive.
struct Mickeys {
    int across = 0;
    int down = 0;
};

// What a handler can be called for.
constexpr int MOUSE_MOVED = 0x01;
constexpr int LEFT_PRESSED = 0x02;
constexpr int RIGHT_PRESSED = 0x08;
constexpr int MIDDLE_PRESSED = 0x20;
using MouseHandler = void (*)(int conditions);

// Also removes the handler. False when no driver answers.
bool ResetMouseDriver();
void ShowMousePointer();
void HideMousePointer();
bool MousePointerShown();
void SetMouseLimits(int maxX, int maxY);
// The state moves on by one event with each wait, so a loop that reads it between waits misses nothing.
MouseState ReadMouse();
// The button has come up only because the terminal's report of that was given up for lost. That is no click.
bool ReleaseWasLost();

void SetMickeysPerCell(Mickeys ratio);
// Since the last call.
Mickeys TakeMouseMotion();
// The terminal reports whole cells; the handler gets them as a real mouse moves, one mickey at a time.
void SetMouseHandler(int conditions, MouseHandler handler);
bool HasMouseHandler();

// The driver's own interrupt, and its start at boot.
void MoveMouse(const host::MouseEvent& event);
void InstallMouseDriver();

}  // namespace pc
