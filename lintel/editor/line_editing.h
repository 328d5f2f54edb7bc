// Typing in the cursor line, and the commands that split, join, insert and delete lines.
#pragma once

#include <string>

#include "lintel/ui/line_input.h"

namespace lintel {

// Lets the user work in the cursor line until something concerns the rest of the text. Returns the key to
// act on, which may stand for a click, or NO_KEY.
KeyWord EditCurrentLine(const KeyList& exitKeys);
// Pushes text onto the lines below the cursor line. False, and no change, when there is no room.
bool ReflowBelowCursor(std::string overflow);

// In overtype mode it only moves to the start of the next line.
void SplitLineAtCursor();
void JoinWithPreviousLine();
void InsertEditorLine();
void DeleteEditorLine();

}  // namespace lintel
