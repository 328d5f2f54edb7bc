// A scroll bar: a frame three columns wide, with an arrow at each end of its middle column.
#pragma once

#include "lintel/ui/commands.h"
#include "lintel/ui/keys.h"

namespace lintel {

constexpr Command THUMB_AREA = 10001;

struct ScrollBar {
    int firstRow, lastRow;
    int col;  // the middle one

    int FirstTrackRow() const { return firstRow + 1; }
    int LastTrackRow() const { return lastRow - 1; }

    // A `thumbRow` of 0 shades the whole track: there is nothing to scroll.
    void Draw(int thumbRow) const;
    void AddHotAreas(int thumbRow) const;
    // Lets the thumb follow the pointer until the button comes up, and returns its row.
    int DragThumb(int thumbRow) const;
};

// The key that a click on an arrow or on the track stands for; NO_KEY for any other code.
KeyWord ScrollBarKey(Command code);

}  // namespace lintel
