// The scrolling viewer: a user's file as text or in hex, or a part of Lintel's own texts.
#pragma once

#include <string>

#include "lintel/viewers/text/text_window.h"

namespace lintel {

// A viewer or a help page is open; another one only beeps.
inline bool ViewerBusy = false;

struct ViewerRequest {
    TextWindow window;
    std::string path;
    std::string title;
    std::string exitKey;   // ends the bottom row
    std::string exitHint;  // ends the "F10 or ESC" line of the viewer's help
    int page = USER_FILE;
    bool tour = false;  // one of the marked files, shown in turn
};

// The key that ended the viewer stays in `KeyCode`. The caller redraws its screen.
void RunFileViewer(const ViewerRequest& request);

void InitViewerUnit();

}  // namespace lintel
