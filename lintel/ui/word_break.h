// Finding the place to break a line that has grown too long.
#pragma once

#include <string_view>

namespace lintel {

enum class Hyphens { Ignored, WhenNoBlank, LikeBlanks };

// The break is sought from position `last` back to `half`, before a run of blanks or after a hyphen.
struct BreakRule {
    int last;
    int half;
    int earliestInBlanks;  // a run of blanks is not followed further back than this
    int otherwise;         // the break in a word that is too long to move
    Hyphens hyphens;
};

// The number of characters that stay on the line. `text` has at least `rule.last` of them.
int BreakPosition(std::string_view text, const BreakRule& rule);

}  // namespace lintel
