// The last resort: the screen that explains an end with an exit code other than 0.
#pragma once

namespace lintel {

// Ends the program with exit code 255.
[[noreturn]] void ShowFatalError(int exitCode);
void FatalExitHandler();
void InitDialogs();

}  // namespace lintel
