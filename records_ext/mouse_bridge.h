// Turns the mouse into keystrokes, so that every screen of the records program works with it unawares.
#pragma once

namespace records_ext {

// The buttons become Enter, Esc and F1, and movement becomes arrow keys. False without a mouse driver.
void M_SET_ON();
void M_SET_OFF();

// A click types the character that the cell under the pointer was given. False without a mouse driver.
void M_HOT_ON();
void M_HOT_OFF();
// M_HOT_SET(first cell, count, character): cells count from 0, row by row; character 0 is no key.
void M_HOT_SET();

void InitMouseBridge();

}  // namespace records_ext
