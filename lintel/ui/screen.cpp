/*
 * Draws straight into the cells of the text buffer and clips whatever lies outside. Text goes
 * through `WriteAt`, which treats the buffer as one run of cells and so can continue in the next
 * row; rectangles go through `ForEachCell`, which cuts them at all four sides. Saving and
 * restoring use that same walk, so their cells match. `DetectVideo` fills the shared `ScreenRows`
 * and `AdapterClass` and must run again after a mode change, as `SwitchTextMode` sees to.
 */
#include "lintel/ui/screen.h"

#include <algorithm>

#include "lintel/ui/text.h"

namespace lintel {
namespace {

constexpr pc::CursorShape HIDDEN_CURSOR{255, 255};

// `KEEP_COLOURS` is no real attribute but asks for the colours already in the cell.
void Store(pc::Cell& cell, Attribute attr, char character) {
    cell = {character, attr == KEEP_COLOURS ? cell.attribute : attr};
}

// Visits the cells of a rectangle that lie on the screen, each with its number within the rectangle.
template <typename Visit>
void ForEachCell(int row, int col, int height, int width, Visit visit) {
    const std::span<pc::Cell> cells = pc::TextBuffer();
    // Asks the platform for the rows instead of using `ScreenRows`, so the bounds fit the actual
    // buffer even before `DetectVideo` has run.
    const int lastRow = std::min(row + height - 1, pc::TextRows());
    const int lastCol = std::min(col + width - 1, ScreenCols);
    for (int r = std::max(row, 1); r <= lastRow; ++r) {
        for (int c = std::max(col, 1); c <= lastCol; ++c) {
            // The number counts from the corner asked for, not from the first visible cell: with
            // `col` 0 and width 3, the cell in column 1 of the top row is number 1. `SaveRect` and
            // `RestoreRect` depend on this for boxes that hang over an edge.
            visit(cells[(r - 1) * ScreenCols + c - 1], (r - row) * width + c - col);
        }
    }
}

}  // namespace

void WriteAt(int row, int col, Attribute attr, std::string_view text) {
    // Without this a start beyond the last column would show up in the next row.
    if (col > ScreenCols) return;
    const std::span<pc::Cell> cells = pc::TextBuffer();
    const int first = (row - 1) * ScreenCols + col - 1;
    const int end = std::min(Length(text), static_cast<int>(cells.size()) - first);
    // Skips the characters left of column 1, which would otherwise land at the end of the row
    // above, and those before the buffer. At column -1, "HELLO" starts with its third character in
    // column 1.
    for (int i = std::max({0, 1 - col, -first}); i < end; ++i) Store(cells[first + i], attr, text[i]);
}

void WriteCharsAt(int row, int col, std::string_view text) { WriteAt(row, col, KEEP_COLOURS, text); }

void WriteCentred(int row, int leftCol, int rightCol, Attribute attr, std::string_view text) {
    // Between columns 1 and 80 a text of 4 starts at 76 / 2 + 1 = 39. With a length of 5 it starts
    // at 38, so the odd blank falls on the right.
    WriteAt(row, (leftCol + rightCol - 1 - Length(text)) / 2 + 1, attr, text);
}

void PutChar(int row, int col, Attribute attr, char character) { FillRect(row, col, 1, 1, attr, character); }

void FillRect(int row, int col, int height, int width, Attribute attr, char character) {
    ForEachCell(row, col, height, width, [=](pc::Cell& cell, int) { Store(cell, attr, character); });
}

void RecolourRect(int row, int col, int height, int width, Attribute attr) {
    ForEachCell(row, col, height, width, [=](pc::Cell& cell, int) { Store(cell, attr, cell.character); });
}

void DrawFrame(int row, int col, int height, int width, Attribute fillAttr, Attribute frameAttr,
               const FrameChars& chars) {
    const int bottom = row + height - 1;
    const int right = col + width - 1;
    PutChar(row, col, frameAttr, chars.topLeft);
    FillRect(row, col + 1, 1, width - 2, frameAttr, chars.top);
    PutChar(row, right, frameAttr, chars.topRight);
    FillRect(row + 1, col, height - 2, 1, frameAttr, chars.left);
    // With `KEEP_COLOURS` the inside is left alone, characters included, so a frame can be drawn
    // around existing text.
    if (fillAttr != KEEP_COLOURS) FillRect(row + 1, col + 1, height - 2, width - 2, fillAttr, chars.fill);
    FillRect(row + 1, right, height - 2, 1, frameAttr, chars.right);
    PutChar(bottom, col, frameAttr, chars.bottomLeft);
    FillRect(bottom, col + 1, 1, width - 2, frameAttr, chars.bottom);
    PutChar(bottom, right, frameAttr, chars.bottomRight);
}

void ClearRows(int row, int count, Attribute attr) { FillRect(row, 1, count, ScreenCols, attr); }

ScreenBlock SaveRect(int row, int col, int height, int width) {
    // A negative size becomes an empty block. Cells off the screen keep their default value, and
    // `RestoreRect` at the same place skips them again.
    ScreenBlock block{std::max(width, 0), std::max(height, 0)};
    block.cells.resize(block.width * block.height);
    ForEachCell(row, col, height, width, [&](const pc::Cell& cell, int index) { block.cells[index] = cell; });
    return block;
}

void RestoreRect(int row, int col, const ScreenBlock& block) {
    ForEachCell(row, col, block.height, block.width,
                [&](pc::Cell& cell, int index) { cell = block.cells[index]; });
}

void HideCursor() { SetCursorShape(HIDDEN_CURSOR); }

void PlaceCursor(int row, int col) { pc::SetCursorPosition({row, col}); }

bool IsMcgaDisplay() { return pc::DisplayAdapter() == pc::Adapter::Mcga; }

bool IsEgaOrBetter() { return pc::DisplayAdapter() >= pc::Adapter::Ega; }

// Relies on the order of the `Adapter` values: Mcga and EgaOrVga lie above Cga, Monochrome below.
bool HasSmallFont() { return AdapterClass > Adapter::Cga; }

void DetectVideo() {
    ScreenRows = pc::TextRows();
    // The mode is tested first, so an EGA or VGA in monochrome text counts as Monochrome, and
    // `HasSmallFont` is then false.
    AdapterClass = pc::GetTextMode() == pc::MODE_MONO_TEXT ? Adapter::Monochrome
                   : IsEgaOrBetter()                       ? Adapter::EgaOrVga
                   : IsMcgaDisplay()                       ? Adapter::Mcga
                                                           : Adapter::Cga;
}

void SwitchTextMode(pc::TextMode mode) {
    pc::SetTextMode(mode);
    // The new mode may have another number of rows.
    DetectVideo();
}

void RestoreStartMode() {
    // Compares the two settings, not the mode now on the display; `SwitchTextMode` does not change
    // `VideoMode`.
    if (VideoMode != StartVideoMode) SwitchTextMode(StartVideoMode);
}

void InitScreen() { DetectVideo(); }

}  // namespace lintel
