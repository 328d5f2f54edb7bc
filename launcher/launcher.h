// TOMEWRT: shows Tomewright's title, then starts the records program in its own place.
#pragma once

#include "platform/boot.h"

namespace launcher {

// Returns, with the exit code, only when the title fails or the records program cannot be started.
int launcher_entry();

platform::Program launcher_program();

}  // namespace launcher
