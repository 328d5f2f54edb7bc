/*
 * Draws text, bit images and blank screens pixel by pixel in the current graphics mode. The
 * colour, the cursor and the justification live in one shared Pen, which the setters change and
 * the drawing functions read, so they hold until they are set again or reset.
 */
#include "platform/graphics/kit_drawing.h"

#include "platform/dos/byte_reader.h"
#include "platform/graphics/font.h"
#include "platform/graphics/kit_modes.h"
#include "platform/pc/graphics.h"

namespace graphics {
namespace {

struct PenState {
    int colour = 0;
    Justification justification = Justification::FromCursor;
    int x = 0;
    int y = 0;
};

PenState Pen;

void DrawCharacter(char character, int left, int top) {
    for (int y = 0; y < CHARACTER_SIZE; ++y) {
        for (int x = 0; x < CHARACTER_SIZE; ++x) {
            // Clear pixels of the character are not drawn, so the background shows through.
            if (FontPixel(character, x, y)) pc::PutPixel(left + x, top + y, Pen.colour);
        }
    }
}

}  // namespace

void KitErase() {
    for (int y = 0, bottom = KitMaxY(), right = KitMaxX(); y <= bottom; ++y) {
        for (int x = 0; x <= right; ++x) pc::PutPixel(x, y, 0);
    }
}

void KitSetColour(int colour) { Pen.colour = colour; }

void KitJustify(Justification horizontal) { Pen.justification = horizontal; }

void KitMoveTo(int x, int y) {
    Pen.x = x;
    Pen.y = y;
}

void KitPrint(std::string_view text) {
    if (Pen.justification == Justification::Centred) {
        // The cursor itself moves: five characters centred on 160 start at 140 and leave it at
        // 180.
        Pen.x -= static_cast<int>(text.size()) * CHARACTER_SIZE / 2;
    }
    for (const char character : text) {
        // With the cursor in row 7, the character fills rows 0 to 7.
        DrawCharacter(character, Pen.x, Pen.y - CHARACTER_SIZE + 1);
        Pen.x += CHARACTER_SIZE;
    }
}

void KitPutBlock(std::string_view bits, int x1, int x2, int y1, int y2) {
    const dos::ByteReader block(bits);
    // Columns 10 to 20 touch bytes 1 and 2, so each row takes 2 bytes and covers columns 8 to 23.
    const int rowBytes = x2 / 8 - x1 / 8 + 1;
    for (int y = 0; y <= y2 - y1; ++y) {
        for (int x = 0; x < rowBytes * 8; ++x) {
            pc::PutPixel(x1 / 8 * 8 + x, y1 + y, block.Bits(y * rowBytes * 8 + x, 1) ? Pen.colour : 0);
        }
    }
}

void ResetKitDrawing() { Pen = {}; }

}  // namespace graphics
