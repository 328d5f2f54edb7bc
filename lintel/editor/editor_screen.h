// The editor's screen: title row, text window between two borders, and two rows of help.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lintel/ui/hot_areas.h"
#include "lintel/ui/line_input.h"
#include "lintel/ui/screen.h"

namespace lintel {

constexpr int FirstTextRow = 3;
inline int VisibleRows() { return ScreenRows - 5; }

// The line on the first row of the window, and the one that the last row has room for.
inline int TopLine = 1;
inline int BottomLine() { return TopLine + VisibleRows() - 1; }

enum class TitlePlace { Left, Centre };
void DrawEditorTitle(std::string_view path, bool compressed, TitlePlace place);
// The window with its borders, and the position on the title row.
void RedrawEditorText();
void DrawEditorHelpLines();
// The cut buffer in the window, from piece `first` on.
void DrawCutBuffer(int first);

// The two "More" corners of the borders.
std::vector<KeyButton> PagingButtons();
// Those, and every other label that the screen now shows.
std::vector<KeyButton> EditorButtons();

// A question in the place of the help rows, where its field is put. False when the answer is empty or Esc was
// pressed.
bool AskInEditor(std::string_view label, InputField field, std::string& text);

}  // namespace lintel
