/*
 * Paints the fixed parts of the main screen in layers, with rows and columns counted from 1.
 * RedrawMainScreen puts them on in order: background, title and menu bar, panel, and last the
 * list, which an upcall draws. The order counts, because each layer paints over the one before:
 * DrawBackground also clears the row of the menu bar.
 */
#include "lintel/ui/main_screen.h"

#include "lintel/ui/clock_display.h"
#include "lintel/ui/menus.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/status_lines.h"
#include "lintel/ui/upcalls.h"

namespace lintel {
namespace {

constexpr int HELP_MENU_COLUMN = 73;

}  // namespace

void DrawMenuBar() {
    RecolourRect(1, 1, 1, HELP_MENU_COLUMN - 1, BarText);
    DrawMenuBarItems(BarText, BarLetter);
}

// Changes colours only, so the text must be on the bar already. Columns 73 and 74 hold "F1", and
// the six from 75 on hold "Help" with a blank on either side.
void GreyMenuBar() {
    RecolourRect(1, 1, 1, HELP_MENU_COLUMN - 1, ATTR_DIM);
    RecolourRect(1, HELP_MENU_COLUMN, 1, 2, BarLetter);
    RecolourRect(1, HELP_MENU_COLUMN + 2, 1, 6, BarText);
}

void DrawBackground() {
    ClearRows(1, 1, FgGray + BgBlack);
    for (int row = 2; row < ScreenRows - 1; ++row) DrawBackgroundRow(row);
    ClearBottomRows(FgGray + BgBlack);
}

// The bands keep their distance from a base row: 25 rows put them at 15, 19, 21 and 23, while 50
// rows give base 40 and bands at 30, 34, 36 and 38.
void DrawBackgroundRow(int row) {
    const int base = ScreenRows <= 25 ? 25 : ScreenRows - 10;
    if (row == base - 10 || row == base - 6 || row == base - 4 || row == base - 2) {
        FillRect(row, 1, 1, ScreenCols, FgLightBlue + BgBlack, GLYPH_LOWER_HALF);
    } else {
        ClearRows(row, 1, FgGray + BgBlue);
    }
}

void DrawTitleScreen() {
    DrawBackground();
    WriteAt(2, 12, FgLightCyan + BgBlue, "Corvella Publishing");
    WriteAt(2, 68, FgLightCyan + BgBlue, "Lintel");
    DrawMenuBar();
}

void DrawPanelFrame() {
    FillRect(3, 11, 1, 69, FgBlack + BgBlue, GLYPH_LOWER_HALF);
    FillRect(4, 12, 1, 67, FgWhite + BgGray, GLYPH_UPPER_HALF);
    FillRect(ScreenRows - 3, 12, 1, 67, FgDarkGray + BgGray, GLYPH_LOWER_HALF);
    FillRect(4, 11, ScreenRows - 6, 1, FgWhite + BgBlack, GLYPH_RIGHT_HALF);
    FillRect(4, 79, ScreenRows - 6, 1, FgDarkGray + BgBlack, GLYPH_LEFT_HALF);
    FillRect(5, 12, ScreenRows - 8, 67, FgBlack + BgGray);
    // Comes last, since it lies on the upper edge drawn above.
    DrawCloseBox(4, 12, BgRed);
}

void RedrawMainScreen() {
    InvalidateClock();
    DrawTitleScreen();
    DrawPanelFrame();
    Upcalls.redrawList();
}

void DrawCloseBox(int row, int col, Attribute background) {
    WriteAt(row, col, FgWhite + background, "[ ]");
    PutChar(row, col + 1, FgLightGreen + background, GLYPH_SQUARE);
}

// The shadow lies outside the given size, one row below and one column to the right: a box at row
// 5 with height 10 ends at 14 and has its shadow in 15. The half blocks overwrite ends of the
// bars, so they must follow them.
void DrawThickBox(int row, int col, int height, int width) {
    const Attribute frame = FgLightBlue + BgBlue;
    const Attribute shadow = FgBlack + BgBlue;
    const int bottom = row + height - 1;
    FillRect(row, col, height, 2, frame, GLYPH_FULL_BLOCK);
    FillRect(row + 1, col + width - 2, height - 1, 2, frame, GLYPH_MEDIUM_SHADE);
    FillRect(row, col + 2, 1, width - 2, frame, GLYPH_FULL_BLOCK);
    PutChar(row, col + width - 1, frame, GLYPH_UPPER_HALF);
    FillRect(bottom, col + 2, 1, width - 4, frame, GLYPH_MEDIUM_SHADE);
    PutChar(bottom, col + 1, frame, GLYPH_UPPER_HALF);
    FillRect(bottom + 1, col + 1, 1, width, shadow, GLYPH_UPPER_HALF);
    FillRect(row + 1, col + width, height - 1, 1, shadow, GLYPH_FULL_BLOCK);
    PutChar(row, col + width, shadow, GLYPH_LOWER_HALF);
    FillRect(row + 1, col + 2, height - 2, width - 4, frame);
}

}  // namespace lintel
