// The one place where the program waits for the user. A wait leaves a key in `KeyCode`, or the code of a
// menu item or hot area in `CommandCode`; meanwhile it keeps the clock and the screen saver going.
#pragma once

#include "lintel/ui/commands.h"
#include "lintel/ui/help_pages.h"
#include "lintel/ui/keyboard_mouse.h"

namespace lintel {

inline Command CommandCode = NO_COMMAND;

// The cell under the pointer.
inline int MouseRow = -1;
inline int MouseCol = -1;
inline bool Dragging = false;

// Esc was pressed during a long operation. Whoever starts one clears it.
inline bool AbortFlag = false;

// Only the main screen passes `withMenu`.
void GetEvent(bool withMenu = false);
// GetEvent that sees to F1, F2 and F9 itself, unless `helpPage` is NO_HELP.
void DialogWait(HelpPageNumber helpPage);
// For long loops, which call it between items: it keeps the clock going, swallows any key, and Esc sets
// `AbortFlag`.
bool AbortRequested();

void WaitEvent();
void WaitEventShowingMouse();
// Until a key, or any change of the mouse; `CommandCode` is not touched.
void WaitForChange();
void WaitButtonRelease();
void WaitEventAndRelease();
// Does not wait, and does not clear `CommandCode`.
void PollEvent();
void ReadMouseCell();
// Turns the right button into Esc and the middle one into Space. False when its release was lost.
bool MapMouseButtons();

void InitEventInput();

}  // namespace lintel
