/*
 * Keeps the one marked block of the editor as two ordered positions. ToggleMarking fixes an
 * anchor, StretchBlockToCursor sorts anchor and cursor into start and end, and a change to the
 * text drops the marks, as their positions may no longer fit.
 */
#include "lintel/editor/block_marks.h"

#include <algorithm>

#include "lintel/editor/text_store.h"
#include "lintel/ui/line_input.h"

namespace lintel {
namespace {

LineAndColumn BlockAnchor;

// A continuation mark is no part of the text, so a cursor on it counts as behind it.
LineAndColumn CursorPosition() {
    return {EditorCurrentLine, std::max(CursorColumn, CursorLine().Indent() + 1)};
}

}  // namespace

ColumnRange MarkedColumns(int line) {
    if (line < BlockStart.line || line > BlockEnd.line) return {};
    const int first = line == BlockStart.line ? BlockStart.column : 1;
    const int end = line == BlockEnd.line ? BlockEnd.column : MAX_EDITOR_LINE + 1;
    // A block from column 3 to 7 on one line gives first 3 and count 4.
    return {first, end - first};
}

void ToggleMarking() {
    if (FinishEdit) {
        StretchBlockToCursor();
        FinishEdit = MouseSelecting = false;
        // A block without characters must not leave its line numbers behind.
        if (!BlockMarked()) ResetBlockMarks();
    } else {
        BlockStart = BlockEnd = BlockAnchor = CursorPosition();
        FinishEdit = true;
    }
}

void StretchBlockToCursor() {
    if (!FinishEdit) return;
    BlockStart = std::min(BlockAnchor, CursorPosition());
    BlockEnd = std::max(BlockAnchor, CursorPosition());
}

void ResetBlockMarks() {
    BlockStart = BlockEnd = BlockAnchor = {};
    FinishEdit = MouseSelecting = false;
}

void MarkTextChanged() {
    ResetBlockMarks();
    EditorModified = true;
}

}  // namespace lintel
