// The command loop of the main screen.
#pragma once

namespace lintel {

// Reads the directory, and returns when the user has chosen to leave.
void MainLoop();

}  // namespace lintel
