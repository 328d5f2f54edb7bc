// The stand-in for Lintel's companion picture program. It runs on the PC itself, so that its picture stays
// on the screen; the file in the program directory only tells Lintel that it is there.
#pragma once

#include "platform/boot.h"

namespace platform {

// Its command line is: path of a GIF file, video mode, width, height. When it cannot show the picture, it
// leaves the display in a text mode.
DataFile Lintelpx();

}  // namespace platform
