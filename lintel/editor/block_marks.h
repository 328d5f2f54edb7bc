// The marked block. While it is being marked, `FinishEdit` is set and it runs from its anchor to the cursor.
#pragma once

#include <compare>

namespace lintel {

struct LineAndColumn {
    int line = 0;
    int column = 0;
    auto operator<=>(const LineAndColumn&) const = default;
};

// The first marked character, and the place behind the last. Both are on line 0 when there is no block.
inline LineAndColumn BlockStart, BlockEnd;
// The marking was begun by pressing the mouse in the text.
inline bool MouseSelecting = false;

inline bool BlockMarked() { return BlockStart < BlockEnd; }

struct ColumnRange {
    int first = 1;
    int count = 0;
};
ColumnRange MarkedColumns(int line);

void ToggleMarking();
// Does nothing unless a block is being marked.
void StretchBlockToCursor();
void ResetBlockMarks();
void MarkTextChanged();

}  // namespace lintel
