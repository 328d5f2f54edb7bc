// Lintel from start to end.
#pragma once

#include "platform/boot.h"

namespace lintel {

// The program body and its data files, for the platform to run.
platform::Program LintelProgram();

void ProgramMain();
// Starts every module. Each one resets all of its state, so that tests can run the program again and again.
void StartModules();
void Run();

}  // namespace lintel
