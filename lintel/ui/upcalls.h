// The few things that the ui needs from the layers above it. The table is filled at start-up.
#pragma once

#include <string>

#include "lintel/ui/help_pages.h"

namespace lintel {

struct UpcallTable {
    void (*contextHelp)(HelpPageNumber page) = nullptr;
    void (*showAbout)() = nullptr;
    std::string (*browseDirectoryTree)() = nullptr;
    void (*redrawList)() = nullptr;
    void (*returnToStartDir)() = nullptr;
    // False when the editor has no room for what is pushed off its cursor line.
    bool (*reflowBelowCursor)(std::string overflow) = nullptr;
};

inline UpcallTable Upcalls;

}  // namespace lintel
