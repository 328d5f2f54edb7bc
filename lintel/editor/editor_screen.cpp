/*
 * Draws the editor's window and tells which parts of it can be clicked. One routine paints both
 * the text and the cut buffer, differing in colours and end label; highlight, hint and capacity
 * notice are then laid over the finished window. The hint line and its buttons come from the same
 * function, so what is shown and what can be clicked follow the same marking state. Rows are
 * derived from ScreenRows: on 25 rows the text takes rows 3 to 22, between borders on rows 2 and
 * 23.
 */
#include "lintel/editor/editor_screen.h"

#include <algorithm>

#include "lintel/editor/block_marks.h"
#include "lintel/editor/text_store.h"
#include "lintel/ui/keyboard_mouse.h"
#include "lintel/ui/line_input.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/status_lines.h"

namespace lintel {
namespace {

constexpr int TITLE_ROW = 1;
constexpr int TOP_BORDER_ROW = FirstTextRow - 1;
constexpr int PATH_COLUMN = 6;
// Room for two numbers of six digits.
constexpr int POSITION_COLUMN = 62;
// Two numbers of six digits and " / " make 15, which fills columns 62 to 76 and stays clear of the
// "<C>" at 78.
constexpr int POSITION_WIDTH = 15;
constexpr std::string_view MORE_LABEL = " More ";

int BottomBorderRow() { return ScreenRows - 2; }

struct WindowLook {
    int text, border, label, dots, lowerEdge;
    std::string_view endLabel;
};

void WriteCentredOnRow(int row, Attribute attr, std::string_view text) {
    WriteCentred(row, 1, ScreenCols, attr, text);
}

void DrawBorder(int row, char glyph, bool more, const WindowLook& look) {
    FillRect(row, 1, 1, ScreenCols, look.border, glyph);
    if (more) WriteAt(row, 1, look.label, MORE_LABEL);
}

// A text that ends inside the window closes it there.
void DrawWindow(const Lines& lines, int top, bool moreBelow, const WindowLook& look) {
    // Lines count from 1. With 50 lines, top 45 and 20 visible rows, 6 lines are shown and endRow
    // is 9; a full window gives 23, the bottom border itself.
    const int shown = std::min(CountOf(lines) - top + 1, VisibleRows());
    const int endRow = FirstTextRow + shown;
    DrawBorder(TOP_BORDER_ROW, GLYPH_UPPER_HALF, top > 1, look);
    for (int i = 0; i < shown; ++i) {
        // Padding to the full width wipes what a longer line left on the row.
        WriteAt(FirstTextRow + i, 1, look.text, PadRight(lines[top - 1 + i].Shown(), ' ', ScreenCols));
    }
    if (endRow == BottomBorderRow()) return DrawBorder(endRow, GLYPH_LOWER_HALF, moreBelow, look);

    // Here endRow lies above the bottom border, so the dotted row and the edge below it both fit,
    // and the rest is blanked down to the border.
    ClearRows(endRow, BottomBorderRow() - endRow + 1, FgGray + BgBlack);
    FillRect(endRow, 1, 1, ScreenCols, look.dots, '.');
    WriteCentredOnRow(endRow, look.label, look.endLabel);
    FillRect(endRow + 1, 1, 1, ScreenCols, look.lowerEdge, GLYPH_UPPER_HALF);
}

// Changes colours alone, so the text must already be on the screen.
void HighlightBlock() {
    for (int line = TopLine; line <= BottomLine(); ++line) {
        const ColumnRange marked = MarkedColumns(line);
        RecolourRect(FirstTextRow + line - TopLine, marked.first, 1, marked.count, FgYellow + BgRed);
    }
}

struct Hint {
    std::string_view text;
    std::vector<KeyButton> buttons;
};

// The first state that applies wins: a drag shows nothing, then an open marking, a finished block,
// and last a filled buffer. Button columns must match the text as centred on 80 columns: the 46
// characters of the Alt-B hint leave 17 blanks on the left and cover columns 18 to 63. Changing a
// text means counting its columns again.
Hint CurrentHint() {
    constexpr int ROW = TOP_BORDER_ROW;
    if (MouseSelecting) return {};
    if (FinishEdit) return {" Alt-B marks end of block for cut/copy/export ", {{ROW, 18, 63, Alt('B')}}};
    if (BlockMarked()) {
        return {" Alt-C = Cut,  Alt-O = Copy,  Alt-R = Reset Marks ",
                {{ROW, 16, 29, Alt('C')}, {ROW, 30, 44, Alt('O')}, {ROW, 45, 65, Alt('R')}}};
    }
    if (CutBufferLines.empty()) return {};
    return {
        " Buffer: Alt-P Paste, Alt-E Export, Alt-R Clear, Alt-V View ",
        {{ROW, 20, 31, Alt('P')}, {ROW, 33, 45, Alt('E')}, {ROW, 47, 58, Alt('R')}, {ROW, 60, 69, Alt('V')}}};
}

}  // namespace

void DrawEditorTitle(std::string_view path, bool compressed, TitlePlace place) {
    // Of a long path the end says most.
    const std::string shown = PadLeft(path, ' ', std::min(Length(path), POSITION_COLUMN - PATH_COLUMN));
    ClearRows(TITLE_ROW, 1, FgGray + BgBlack);
    // A centred path must end before the position display. On 80 columns the limit is 44, and a
    // path of 42 characters ends at column 61, just short of 62. Longer ones start at the fixed
    // column.
    if (place == TitlePlace::Centre && Length(shown) < 2 * POSITION_COLUMN - ScreenCols) {
        WriteCentredOnRow(TITLE_ROW, FgWhite + BgBlack, shown);
    } else {
        WriteAt(TITLE_ROW, PATH_COLUMN, FgWhite + BgBlack, shown);
    }
    DrawCloseBox(TITLE_ROW, 1, BgBlack);
    if (compressed) WriteAt(TITLE_ROW, 78, FgYellow + BgBlack, "<C>");
}

void RedrawEditorText() {
    const std::string position =
        RightAligned(EditorCurrentLine, 4) + " / " + RightAligned(EditorLineCount(), 4);
    WriteAt(TITLE_ROW, POSITION_COLUMN, FgWhite + BgBlack, PadLeft(position, ' ', POSITION_WIDTH));
    // The lower border keeps its label even when the last line is on the last row, because the end
    // label is still out of sight below.
    DrawWindow(EditorLines, TopLine, true,
               {.text = FgGray + BgBlue,
                .border = FgGray + BgBlue,
                .label = FgBlack + BgGray,
                .dots = FgLightCyan + BgBlue,
                .lowerEdge = FgGray + BgBlack,
                .endLabel = " End Of File "});
    HighlightBlock();
    WriteCentredOnRow(TOP_BORDER_ROW, FgBlack + BgGreen, CurrentHint().text);
    if (CapacityReached) {
        WriteCentredOnRow(BottomBorderRow(), FgBlack + BgGray,
                          " FILE UP TO MAXIMUM SIZE - NO MORE LINES PERMITTED ");
    }
}

void DrawEditorHelpLines() {
    ClearBottomRows(BarText);
    WriteKeyLine(ScreenRows - 1,
                 "~Arrows~ move around to edit.  ~F8~ searches for text.  ~F1~ gets you more help.");
    WriteKeyLine(ScreenRows, "Press ~F10~ when finished, to save and exit.  ~ESC~ aborts.");
}

void DrawCutBuffer(int first) {
    // With 30 pieces and 20 rows, a first piece of 10 leaves piece 30 below the window, so the
    // label shows; from 11 on it does not.
    DrawWindow(CutBufferLines, first, CountOf(CutBufferLines) >= first + VisibleRows(),
               {.text = FgLightCyan + BgRed,
                .border = FgYellow + BgRed,
                .label = FgYellow + BgBlue,
                .dots = FgYellow + BgRed,
                .lowerEdge = FgYellow + BgBlack,
                .endLabel = " End Of Buffer "});
}

std::vector<KeyButton> PagingButtons() {
    return {{TOP_BORDER_ROW, 1, 8, KEY_PGUP}, {BottomBorderRow(), 1, 8, KEY_PGDN}};
}

// Call this with the marking state that was last drawn, or the hint's buttons will not lie under
// its labels.
std::vector<KeyButton> EditorButtons() {
    std::vector<KeyButton> buttons = {{TITLE_ROW, 2, 2, KEY_ESC},
                                      {ScreenRows - 1, 33, 34, KEY_F8},
                                      {ScreenRows - 1, 56, 57, KEY_F1},
                                      {ScreenRows, 19, 21, KEY_F10},
                                      {ScreenRows, 57, 59, KEY_ESC}};
    for (const auto& more : {PagingButtons(), CurrentHint().buttons}) {
        buttons.insert(buttons.end(), more.begin(), more.end());
    }
    return buttons;
}

// The row in `field` is overwritten here, so callers set just the column, which has to leave room
// for the label.
bool AskInEditor(std::string_view label, InputField field, std::string& text) {
    ClearBottomRows();
    field.row = ScreenRows - 1;
    WriteAt(field.row, 1, ATTR_BRIGHT, label);
    EditLine(field, text);
    DrawEditorHelpLines();
    return !text.empty() && KeyCode != KEY_ESC;
}

}  // namespace lintel
