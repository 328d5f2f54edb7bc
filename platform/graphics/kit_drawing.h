// The graphics kit's text and bit images, in the graphics mode that is set.
#pragma once

#include <string_view>

namespace graphics {

constexpr int CHARACTER_SIZE = 8;

enum class Justification { FromCursor, Centred };

void KitErase();
void KitSetColour(int colour);
// The bottom row of a text is always that of the cursor.
void KitJustify(Justification horizontal);
void KitMoveTo(int x, int y);
void KitPrint(std::string_view text);

// Rows of one bit for each pixel, the leftmost on top: set bits get the drawing colour and clear ones colour
// 0. The rectangle includes its edges, and is widened to whole bytes.
void KitPutBlock(std::string_view bits, int x1, int x2, int y1, int y2);

void ResetKitDrawing();

}  // namespace graphics
