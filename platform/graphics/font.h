// The font of the graphics modes: the printable ASCII characters in cells of 8 x 8. Any other is a square.
#pragma once

namespace graphics {

bool FontPixel(char character, int x, int y);

}  // namespace graphics
