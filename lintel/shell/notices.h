// What the program leaves behind for the user to read: its version, its switches, and its farewell.
#pragma once

namespace lintel {

void PrintVersion();
void ShowSwitchScreen();
void ShowExitScreen();

}  // namespace lintel
