// The main screen's view of the directory list: its rows, status rows and scroll bar, and the cursor.
#pragma once

#include <string>
#include <string_view>

#include "lintel/ui/screen.h"
#include "lintel/ui/scroll_bar.h"

namespace lintel {

constexpr int FIRST_LIST_ROW = 5;
constexpr int FIRST_LIST_COLUMN = 12;
constexpr int LAST_LIST_COLUMN = 75;
constexpr int NAME_COLUMN = 15;
constexpr int SCROLL_BAR_COLUMN = 77;

inline int ListRows() { return ScreenRows - 8; }
inline int LastListRow() { return FIRST_LIST_ROW + ListRows() - 1; }
inline ScrollBar PanelScrollBar() { return {FIRST_LIST_ROW, LastListRow(), SCROLL_BAR_COLUMN}; }

// The entry that MoveHighlight drew last; 0 after a full redraw.
inline int HighlightedIndex = 0;
// 0 when the whole list is visible.
inline int ThumbRow = 0;

// `drive` is the one whose free space is shown.
void DrawPanelStatus(char drive);
// Row 0 is the first of the list.
void DrawListRow(int row, bool highlighted);
// Scrolls so that entry `index` is visible, and draws everything with nothing highlighted.
void RedrawList(int index);
void MoveHighlight(int index, char drive);
// Whether `hostName` tells more than the DOS name of its file does.
bool HostNameTells(std::string_view dosName, const std::string& hostName);
// The row below the panel gives the host name of a file that the screen knows by an alias: that of the
// entry under the cursor, or while a question is about another file, that one's.
void ShowHostName(const std::string& dosName, const std::string& hostName);
void ShowCursorHostName();

void ComputeThumbRow();
void DrawScrollBar(bool recompute);
void DragListThumb();

void MoveCursorUp();
void MoveCursorDown();
void MoveCursorPageUp();
void MoveCursorPageDown();
void MoveCursorToFirst();
void MoveCursorToLast();

}  // namespace lintel
