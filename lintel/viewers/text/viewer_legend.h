// How the viewer tells of its keys: the three bottom rows, and its own help screen.
#pragma once

#include <vector>

#include "lintel/ui/hot_areas.h"
#include "lintel/viewers/text_viewer.h"

namespace lintel {

// "file" or "text".
std::string KindWord(const ViewerRequest& request);

// Returns the labels that can be clicked.
std::vector<KeyButton> DrawViewerKeyRows(const ViewerRequest& request);
void DrawRotationIndicator(int rotation);
void ShowViewerHelp(const ViewerRequest& request);

}  // namespace lintel
