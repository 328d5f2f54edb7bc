/*
 * Moves the cursor through the shared editor variables and keeps the window around it. Most moves
 * change EditorCurrentLine and CursorColumn first and then bring TopLine after them, through
 * FollowCursor or, for paging, ScrollTo. Lines count from 1 and the text is expected to have at
 * least one. Searching starts behind the cursor and runs forward to the end without wrapping
 * round.
 */
#include "lintel/editor/cursor_moves.h"

#include <algorithm>

#include "lintel/editor/editor_screen.h"
#include "lintel/editor/text_store.h"
#include "lintel/ui/events.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/options.h"
#include "lintel/viewers/text/line_reader.h"
#include "platform/pc/machine.h"

namespace lintel {
namespace {

constexpr std::chrono::milliseconds SCROLL_STEP_TIME{1};

bool OnLastLine() { return EditorCurrentLine == EditorLineCount(); }

// Puts the cursor line on the last row but one.
void ScrollCursorToBottom() { TopLine = std::max(EditorCurrentLine - VisibleRows() + 2, 1); }

void ScrollTo(int top) {
    // With QuickPaging the loop is skipped and the window jumps in one go.
    while (!QuickPaging && TopLine != top) {
        TopLine += top > TopLine ? 1 : -1;
        RedrawEditorText();
        pc::Delay(SCROLL_STEP_TIME);
    }
    TopLine = top;
}

void GoBehindLastLine() {
    EditorCurrentLine = EditorLineCount();
    CursorColumn = CursorLine().Width() + 1;
}

// Leaves the cursor on the match, or else on the line where the search stopped.
bool FindAfterCursor(const std::string& pattern) {
    const WorkingBox box("Searching...");
    AbortFlag = false;
    // The first line is searched from behind the cursor, so repeating a search does not find the
    // same match again; later lines are searched from column 1. The line is put in capitals here,
    // so the pattern must be in capitals already.
    for (int from = CursorColumn + 1;; from = CursorColumn = 1) {
        if (const int column = PosFrom(from, pattern, UpperCase(CursorLine().Shown()))) {
            CursorColumn = column;
            return true;
        }
        if (OnLastLine() || AbortRequested()) return false;
        ++EditorCurrentLine;
    }
}

}  // namespace

void FollowCursor() {
    EditorCurrentLine = std::clamp(EditorCurrentLine, 1, EditorLineCount());
    TopLine = std::clamp(TopLine, EditorCurrentLine - VisibleRows() + 1, EditorCurrentLine);
}

void FollowCursorDown() {
    FollowCursor();
    if (OnLastLine() && EditorCurrentLine == BottomLine()) ++TopLine;
}

void EditorLineUp() { EditorCurrentLine = std::max(EditorCurrentLine - 1, 1); }

void EditorLineDown(bool mayExtend) {
    if (OnLastLine() && (mayExtend || CursorLine().Width() > 0) && RoomForLines(1)) {
        EditorLines.emplace_back();
    }
    // A line just added means that the cursor is no longer on the last one. Without room for it
    // the cursor stays.
    if (!OnLastLine()) ++EditorCurrentLine;
    FollowCursorDown();
}

void EditorPageUp() {
    if (TopLine == 1) return GoToTextStart();
    // Cursor and window move by the same distance, so the cursor keeps its row. From TopLine 6
    // with 20 rows that distance is 5.
    const int distance = std::min(VisibleRows(), TopLine - 1);
    EditorCurrentLine -= distance;
    ScrollTo(TopLine - distance);
}

void EditorPageDown() {
    if (EditorLineCount() < BottomLine()) return GoBehindLastLine();
    EditorCurrentLine = std::min(EditorCurrentLine + VisibleRows(), EditorLineCount());
    // Near the end the cursor stops at the last line, and the window must not go past it.
    ScrollTo(std::min(TopLine + VisibleRows(), EditorCurrentLine));
}

void GoToTextStart() { EditorCurrentLine = CursorColumn = TopLine = 1; }

void GoToTextEnd() {
    GoBehindLastLine();
    ScrollCursorToBottom();
}

void LeftToPreviousLine() {
    if (EditorCurrentLine == 1) return Beep();
    EditorLineUp();
    CursorColumn = MAX_EDITOR_LINE;
}

void RightToNextLine() {
    EditorLineDown(true);
    CursorColumn = 1;
}

void WordLeftToPreviousLine() {
    if (EditorCurrentLine == 1) return Beep();
    EditorLineUp();
    // A line without a blank puts the cursor at its start.
    CursorColumn = std::max(LastPos(" ", CursorLine().Shown()), 1);
}

void WordRightToNextLine() {
    if (OnLastLine()) return Beep();
    EditorLineDown(true);
    // The blank added at the end gives the search something to find: "word" leads to column 5.
    CursorColumn = PosFrom(1, " ", CursorLine().Shown() + ' ');
}

void MoveCursorToMouse() {
    // One line beyond the window is enough for FollowCursor to scroll by a line on each call, and
    // it also pulls the cursor back into the text.
    EditorCurrentLine = std::clamp(TopLine + MouseRow - FirstTextRow, TopLine - 1, BottomLine() + 1);
    CursorColumn = MouseCol;
    FollowCursor();
}

void SearchEditorText(bool ask) {
    const InputField field{.col = 21, .maxLen = 40, .holdsName = false};
    if (ask ? !AskInEditor("Text to search for:", field, SearchText) : SearchText.empty()) return;
    const bool found = FindAfterCursor(UpperCase(SearchText));
    AbortFlag = false;
    // The search moves the cursor but not the window, which is therefore set before redrawing.
    if (EditorCurrentLine >= BottomLine()) ScrollCursorToBottom();
    RedrawEditorText();
    FlushKeyboard();
    if (!found) ShowMessage("Text not found.", "", MB_BEEP_OK);
}

}  // namespace lintel
