// The markup of LINTEL.HLP and LINTEL.DOC. Only the first marker of each kind in a line counts.
//
//   ~1 .. ~9, ~0   what user hot key 1 to 10 does     ^P   the line separates two pages
//   ^I             a heading                          ^1   a line that stands out
//   ^V             " version " and the number         ^C   at the start of a line: centred
#pragma once

#include "lintel/viewers/text/text_line.h"

namespace lintel {

void ApplyHelpMarkup(TextLine& line, int width);

}  // namespace lintel
