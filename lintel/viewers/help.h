// F1 and F9: the pages of LINTEL.HLP, the instructions in LINTEL.DOC, and the About box.
#pragma once

#include "lintel/ui/help_pages.h"

namespace lintel {

constexpr const char* HelpFileName = "lintel.hlp";
constexpr const char* DocFileName = "lintel.doc";

// Both leave the screen in front as it was, and no key behind.
void ContextHelp(HelpPageNumber page);
void ShowAbout();

void ShowTitleAndAbout();
void InitHelp();

}  // namespace lintel
