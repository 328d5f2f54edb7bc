// The menu bar of the main screen and its drop-down menus.
#pragma once

#include "lintel/ui/colours.h"

namespace lintel {

void BuildMenus();
// To be called when the sound or change-directory option or a user hot key has changed.
void RefreshMenuTexts();

void DrawMenuBarItems(Attribute textAttr, Attribute letterAttr);
// When the last event opens a menu, runs the menus until one is closed or leaves a code in `CommandCode`.
void RunMenuBar();

}  // namespace lintel
