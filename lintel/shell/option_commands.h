// The commands of the Settings menu that change an option and say so.
#pragma once

namespace lintel {

void ToggleOpeningScreen();
void ToggleClockFormat();
void AskSaverMinutes();
// Between 25 rows and 43 or 50.
void ToggleRowCount();
void MakeRowCountDefault();

// Sets the text mode that the program runs in, and fits the cursor and the mouse to it.
void ApplyVideoMode();

}  // namespace lintel
