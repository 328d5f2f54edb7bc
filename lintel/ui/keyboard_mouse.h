// The program's only contact with the keyboard and the mouse driver. Waiting is the business of events.h.
#pragma once

#include "lintel/ui/keys.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/mouse.h"

namespace lintel {

using pc::KeyPressed;
using pc::LEFT_BUTTON;
using pc::MIDDLE_BUTTON;
using pc::ReleaseWasLost;
using pc::RIGHT_BUTTON;

// The last key delivered; NO_KEY after a click. A screen may store a key here to act as if it was typed.
inline KeyWord KeyCode = NO_KEY;

inline bool MousePresent = false;
inline bool MouseVisible = false;
// As the event wait read them last; the position is in the driver's pixels.
inline int MouseButtons = 0;
inline int MouseX = -1;
inline int MouseY = -1;

// NO_KEY when none is waiting.
KeyWord PollKey();
void FlushKeyboard();

bool MouseDriverPresent();
void ResetMouse();
void ShowMouse();
void HideMouse();
// Without a mouse the three are left as they are.
void GetMouseState(int& buttons, int& x, int& y);
void WaitMouseRelease();
// Lets the pointer range over the screen as it is now.
void SetMouseRange();
void InitMouse();

}  // namespace lintel
