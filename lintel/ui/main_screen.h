// The fixed parts of the main screen: menu bar, title, background and the frame of the panel.
#pragma once

#include "lintel/ui/colours.h"

namespace lintel {

void DrawMenuBar();
// The bar while a dialog has the screen: only "F1 Help" stays lit.
void GreyMenuBar();
void DrawBackground();
// One row of it, between the menu bar and the message line.
void DrawBackgroundRow(int row);
void DrawTitleScreen();
void DrawPanelFrame();
void RedrawMainScreen();

// The three cells of the button that closes a window.
void DrawCloseBox(int row, int col, Attribute background);
// The heavy blue box of the exit screen.
void DrawThickBox(int row, int col, int height, int width);

}  // namespace lintel
