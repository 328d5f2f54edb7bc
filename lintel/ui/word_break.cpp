/*
 * Finds where to break a line by scanning back from its limit, preferring a blank to a remembered
 * hyphen unless hyphens count as blanks.
 */
#include "lintel/ui/word_break.h"

namespace lintel {

int BreakPosition(std::string_view text, const BreakRule& rule) {
    int position = rule.last;
    int hyphen = 0;
    for (; position > rule.half && text[position - 1] != ' '; --position) {
        if (text[position - 1] != '-' || rule.hyphens == Hyphens::Ignored) continue;
        if (rule.hyphens == Hyphens::LikeBlanks) return position;
        // The scan runs backwards, so the first hyphen met is the last one that fits.
        if (hyphen == 0) hyphen = position;
    }
    while (position > rule.earliestInBlanks && text[position - 1] == ' ') --position;
    if (position > rule.half) return position;
    return hyphen > 0 ? hyphen : rule.otherwise;
}

}  // namespace lintel
