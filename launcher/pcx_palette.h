// Loading a picture's colours into the display, in the way that each mode and adapter wants them.
#pragma once

#include <vector>

#include "platform/pc/graphics.h"

namespace launcher {

// The palette has at least 16 colours, with components of 8 bits. In mode 19 those that it lacks are black.
void pcx_set_palette(std::vector<pc::Rgb> palette, int mode);

}  // namespace launcher
