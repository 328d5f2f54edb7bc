// F5 in the viewer and in help: the printer gets what the screen shows.
#pragma once

#include <string>

namespace lintel {

// `page` is USER_FILE, WHOLE_TEXT or a page of the help file. A user's file is printed in hex while
// `ViewerHexMode` is set, and with its letters rotated as the viewer shows them.
void PrintTextFile(const std::string& path, const std::string& title, int page, int rotation = 0);

}  // namespace lintel
