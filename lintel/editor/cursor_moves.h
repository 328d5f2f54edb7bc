// Moving the editor's cursor from line to line, and the window after it.
#pragma once

namespace lintel {

// Brings the cursor back into the text, and the window to the cursor.
void FollowCursor();
// The same, but the last line is never left on the last row: the end of the file shows below it.
void FollowCursorDown();

void EditorLineUp();
// Adds an empty line after the last; after one that is itself empty, only with `mayExtend`.
void EditorLineDown(bool mayExtend);
void EditorPageUp();
void EditorPageDown();
void GoToTextStart();
void GoToTextEnd();

// Where the keys that move within a line go on when they reach its edge.
void LeftToPreviousLine();
void RightToNextLine();
void WordLeftToPreviousLine();
void WordRightToNextLine();

// To the pointer; when that is above or below the text, a line beyond the window.
void MoveCursorToMouse();
// Asks for a text first, or looks for the last one again.
void SearchEditorText(bool ask);

}  // namespace lintel
