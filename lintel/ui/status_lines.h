// Centred lines of text in which each '~' switches the highlight on or off and takes no room.
#pragma once

#include <string>
#include <string_view>

#include "lintel/ui/colours.h"

namespace lintel {

// Every name, path or other outside text goes through this on its way into a box or a status line, so that
// its own '~' is shown as itself.
std::string Verbatim(std::string_view text);
// Verbatim text between a pair of '~'.
std::string Highlighted(std::string_view text);
// What the user sees of a text.
std::string VisibleText(std::string_view text);
int VisibleLength(std::string_view text);

void WriteHighlightedLine(int row, std::string_view text, Attribute normalAttr, Attribute highlightAttr);
// A line of key names, over whatever is on the row.
void WriteKeyLine(int row, std::string_view text);

void WriteStatusRow(int row, std::string_view text);
// The last row, and the one above it.
void WriteStatusLine(std::string_view text);
void WriteMessageLine(std::string_view text);
void ClearBottomRows(Attribute attr = ATTR_NORMAL);

}  // namespace lintel
