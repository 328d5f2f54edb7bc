// The date and time on the bottom edge of the panel.
#pragma once

namespace lintel {

// Screens that cover the clock's place turn it off.
inline bool ClockVisible = false;

// Draws the clock if the second has changed since it was drawn last.
void DrawClock();
// Makes the next DrawClock draw in any case.
void InvalidateClock();

}  // namespace lintel
