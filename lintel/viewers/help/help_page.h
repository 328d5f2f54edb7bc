// One page of the help file in a window that does not scroll.
#pragma once

#include <string>

#include "lintel/ui/help_pages.h"
#include "lintel/ui/hot_areas.h"
#include "lintel/viewers/text/text_window.h"

namespace lintel {

// F5 prints the page. Any other event ends it, and stays in `KeyCode`, a click on a button as its key.
void ShowHelpPage(const TextWindow& window, const std::string& path, const std::string& title,
                  HelpPageNumber page, std::initializer_list<KeyButton> buttons);

}  // namespace lintel
