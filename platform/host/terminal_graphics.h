// Turns a picture into what a terminal must be sent to show it: sixel or kitty pixels where it has them,
// coloured blocks elsewhere. The work is chafa's, which is loaded when the first picture is shown.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/picture.h"
#include "platform/host/terminal_size.h"

namespace host {

// Every terminal answers the second question, so nothing more will come after that answer.
constexpr std::string_view GRAPHICS_QUERY =
    "\x1B[16t"  // the size of a cell in pixels
    "\x1B[c";   // device attributes

// The picture as large as fits, centred between the margins, from the cursor's row down. One row of the
// terminal is left free, so that drawing from the top never scrolls.
std::string PictureOutput(const Picture& picture, TerminalSize size, const TerminalReplies& replies,
                          bool trueColour);

}  // namespace host
