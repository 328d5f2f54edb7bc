// Choosing the graphics mode for a picture. The numbers are those of the graphics kit.
#pragma once

#include "lintel/viewers/pictures/display_graphic.h"

namespace lintel {

constexpr int NO_DISPLAY_MODE = -1;

// NO_DISPLAY_MODE, or a mode that the kit refuses, when the picture cannot be shown on this adapter.
int ChooseDisplayMode(const std::string& path, const PictureFacts& picture);
int BmpDisplayMode(const std::string& header);

}  // namespace lintel
