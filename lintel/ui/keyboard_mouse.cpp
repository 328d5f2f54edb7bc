#include "lintel/ui/keyboard_mouse.h"

#include "lintel/ui/screen.h"
#include "platform/pc/machine.h"
#include "platform/pc/vectors.h"

namespace lintel {

KeyWord PollKey() {
    constexpr KeyWord CTRL_ALT_FLAG = 0x8000;
    constexpr pc::Modifiers BOTH = pc::CTRL | pc::ALT;
    const auto key = pc::TakeKey();
    if (!key) return NO_KEY;
    return (pc::ShiftState() & BOTH) == BOTH ? *key | CTRL_ALT_FLAG : *key;
}

void FlushKeyboard() { pc::ClearTypeAhead(); }

bool MouseDriverPresent() {
    const pc::FarPointer entry = pc::GetVector(pc::MOUSE_VECTOR);
    return !entry.IsNull() && pc::PeekByte(entry) != pc::OPCODE_IRET;
}

void ResetMouse() { MousePresent = MousePresent && pc::ResetMouseDriver(); }

void ShowMouse() {
    if (!MousePresent || MouseVisible) return;
    pc::ShowMousePointer();
    MouseVisible = true;
}

void HideMouse() {
    if (!MousePresent || !MouseVisible) return;
    pc::HideMousePointer();
    MouseVisible = false;
}

void GetMouseState(int& buttons, int& x, int& y) {
    if (!MousePresent) return;
    const pc::MouseState state = pc::ReadMouse();
    buttons = state.buttons;
    x = state.x;
    y = state.y;
}

void WaitMouseRelease() {
    while (MousePresent && pc::ReadMouse().buttons != 0) pc::Idle();
}

void SetMouseRange() {
    if (!MousePresent) return;
    pc::SetMouseLimits(ScreenCols * pc::MOUSE_PIXELS_PER_CELL - 1,
                       ScreenRows * pc::MOUSE_PIXELS_PER_CELL - 1);
}

void InitMouse() {
    MousePresent = MouseDriverPresent();
    MouseVisible = false;
    MouseButtons = 0;
    MouseX = MouseY = -1;
    KeyCode = NO_KEY;
}

}  // namespace lintel
