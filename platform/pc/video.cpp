/*
 * Holds the one screen that the functions here change and the host is given to show, with its
 * cells, cursor and, in graphics modes, a picture. SetTextMode sizes the cells from the adapter
 * and the console's rows, and the cursor, the scrolling and the reported mode then follow that
 * size. ResetVideo puts all of it into its starting state.
 */
#include "platform/pc/video.h"

#include <algorithm>

#include "platform/pc/graphics.h"
#include "platform/pc/machine.h"

namespace pc {
namespace {

constexpr int NORMAL_ROWS = 25;
constexpr int EGA_SMALL_FONT_ROWS = 43;
constexpr int VGA_SMALL_FONT_ROWS = 50;
constexpr uint8_t CURSOR_OFF_BIT = 0x20;
constexpr uint8_t LAST_LINE_OF_A_BLOCK_CURSOR = 4;

Adapter Installed = Adapter::Vga;
CursorShape Shape;
host::Screen Screen;

int RowsFor(TextMode mode) {
    const int available = HostConsole().Rows();
    // With 60 rows available a VGA gets 50 and an EGA 43; with 45 available both get 43. With
    // fewer than 43 the small font is given up.
    if (mode & SMALL_FONT && Installed > Adapter::Cga) {
        if (Installed != Adapter::Ega && available >= VGA_SMALL_FONT_ROWS) return VGA_SMALL_FONT_ROWS;
        if (available >= EGA_SMALL_FONT_ROWS) return EGA_SMALL_FONT_ROWS;
    }
    return available == host::FEWEST_ROWS ? available : NORMAL_ROWS;
}

void LineFeed(uint8_t attribute) {
    if (Screen.cursorRow < Screen.Rows()) {
        ++Screen.cursorRow;
        return;
    }
    // The top row goes and a blank one comes in below, so the number of cells stays the same and
    // the cursor stays on the bottom row.
    Screen.cells.erase(Screen.cells.begin(), Screen.cells.begin() + TEXT_COLUMNS);
    Screen.cells.insert(Screen.cells.end(), TEXT_COLUMNS, {' ', attribute});
}

}  // namespace

Adapter DisplayAdapter() { return Installed; }

void SetTextMode(TextMode mode) {
    LeaveGraphicsMode();
    Screen.picture.reset();
    Screen.cells.assign(RowsFor(mode) * TEXT_COLUMNS, {});
    // The cells must have their new size by now, since the position is clamped to the rows they
    // make.
    SetCursorPosition({});
    SetCursorShape({});
}

TextMode GetTextMode() {
    const TextMode mode = Installed == Adapter::Mono ? MODE_MONO_TEXT : MODE_COLOUR_TEXT;
    return TextRows() > NORMAL_ROWS ? mode | SMALL_FONT : mode;
}

int TextRows() { return Screen.Rows(); }

std::span<Cell> TextBuffer() {
    // Asking for the cells counts as using the screen, even if the caller only reads them.
    Screen.used = true;
    return Screen.cells;
}

void SetCursorShape(CursorShape shape) {
    Shape = shape;
    // The off bit is tested first, because a start line of 0x20 would otherwise pass for an
    // underline. The default start line, 6, gives an underline.
    Screen.cursor = shape.startLine & CURSOR_OFF_BIT                 ? host::Cursor::Hidden
                    : shape.startLine <= LAST_LINE_OF_A_BLOCK_CURSOR ? host::Cursor::Block
                                                                     : host::Cursor::Underline;
}

CursorShape GetCursorShape() { return Shape; }

void SetCursorPosition(CursorPosition position) {
    Screen.cursorRow = std::clamp(position.row, 1, TextRows());
    Screen.cursorCol = std::clamp(position.col, 1, TEXT_COLUMNS);
}

CursorPosition GetCursorPosition() { return {Screen.cursorRow, Screen.cursorCol}; }

void WriteTeletype(std::string_view text, uint8_t attribute) {
    for (const char c : text) {
        if (c == '\r') {
            Screen.cursorCol = 1;
        } else if (c == '\n') {
            LineFeed(attribute);
        } else {
            TextBuffer()[(Screen.cursorRow - 1) * TEXT_COLUMNS + Screen.cursorCol - 1] = {c, attribute};
            // After column 80 this gives 80 % 80 + 1 = 1, so the line feed comes at once and not
            // with the next character.
            Screen.cursorCol = Screen.cursorCol % TEXT_COLUMNS + 1;
            if (Screen.cursorCol == 1) LineFeed(attribute);
        }
    }
}

void ClearScreen(uint8_t attribute) {
    std::ranges::fill(TextBuffer(), Cell{' ', attribute});
    SetCursorPosition({});
}

const host::Screen& ShownScreen() {
    // The picture is fetched anew at each call; ScreenInProgress returns whatever was stored last.
    Screen.picture = ShownPicture();
    return Screen;
}

const host::Screen& ScreenInProgress() { return Screen; }

void ResetVideo(Adapter adapter) {
    Installed = adapter;
    Screen = {};
    ClaimGraphicsPorts();
    // This comes after the adapter is set, because the number of rows depends on it.
    SetTextMode(MODE_COLOUR_TEXT);
}

}  // namespace pc
