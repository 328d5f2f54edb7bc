/*
 * Paints a window's title row and text area, and moves a reader forward over whole pages.
 */
#include "lintel/viewers/text/text_window.h"

#include "lintel/ui/main_screen.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"

namespace lintel {

void TextWindow::Draw(std::string_view title) const {
    FillRect(row, col, 1, width, FgWhite + BgRed);
    DrawCloseBox(row, col, BgRed);
    WriteCentred(row, col + 3, LastCol(), KEEP_COLOURS, Left(title, width - 4));
    FillRect(FirstTextRow(), col, TextRows(), width, FgBlack + BgGray);
}

TextLine SkipPages(LineReader& reader, TextPosition& position, int count, int width) {
    TextLine line;
    while (count > 0 && !reader.AtEnd(position)) {
        line = reader.ReadLine(position, width);
        if (line.isPageBreak) --count;
    }
    // A text that ends before the last separator gives an empty line, and so does a `count` of 0,
    // which reads nothing.
    return count == 0 ? line : TextLine();
}

}  // namespace lintel
