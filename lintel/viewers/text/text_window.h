// What the viewer and the boxed help pages share: a title row over rows of text, and the pages of a text.
#pragma once

#include <string_view>

#include "lintel/viewers/text/line_reader.h"

namespace lintel {

// In place of a page number: a user's file, which has no markup, or all of one of Lintel's own texts.
constexpr int USER_FILE = -999;
constexpr int WHOLE_TEXT = 0;

constexpr Markup MarkupOf(int page) { return page == USER_FILE ? Markup::None : Markup::Help; }

struct TextWindow {
    int row, col, height, width;

    int TextRows() const { return height - 1; }
    int FirstTextRow() const { return row + 1; }
    int LastRow() const { return row + height - 1; }
    int LastCol() const { return col + width - 1; }

    // Draws the title row, and blanks the others.
    void Draw(std::string_view title) const;
};

// Reads on to just after the `count`-th page separator, and returns that line.
TextLine SkipPages(LineReader& reader, TextPosition& position, int count, int width);

}  // namespace lintel
