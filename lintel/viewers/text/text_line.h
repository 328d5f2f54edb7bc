// One screen line of a file, and the place in the file where it starts.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "lintel/ui/colours.h"
#include "lintel/ui/glyphs.h"

namespace lintel {

// Shown in front of a line that continues the one before it.
constexpr char CONTINUATION_MARK = GLYPH_RIGHT_TRIANGLE;

struct TextPosition {
    int64_t offset = 0;
    int taken = 0;         // of the characters that the code at `offset` stands for
    bool wrapped = false;  // a line that starts here is a continuation

    bool operator==(const TextPosition& other) const {
        return offset == other.offset && taken == other.taken;
    }
    std::strong_ordering operator<=>(const TextPosition& other) const {
        return offset != other.offset ? offset <=> other.offset : taken <=> other.taken;
    }
};

struct TextLine {
    // As it is shown. A line of the file may begin with the mark's character too: only the flag tells.
    std::string text;
    bool isContinuation = false;
    bool isPageBreak = false;
    Attribute attr = FgBlack + BgGray;
    int hitCol = 0;  // of the search hit; 0 when it is not in this line

    // Without the continuation mark.
    std::string_view Body() const { return std::string_view(text).substr(isContinuation ? 1 : 0); }
};

}  // namespace lintel
