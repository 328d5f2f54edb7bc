// Draws a PCX picture straight into display memory.
#pragma once

#include <string_view>

namespace launcher {

// The mode must be set already: 4 to 6, 13 to 19, or 255 for Hercules graphics. The picture goes to the top
// left corner of the page, cut to the size of the screen. After a failure the rows drawn so far stay.
bool pcx_show(std::string_view path, int mode, int page);

}  // namespace launcher
