/*
 * Draws a scroll bar and turns clicks on it into keys. AddHotAreas gives the arrows, the track on
 * either side of the thumb and the thumb itself a command code each, and ScrollBarKey maps the
 * codes to keys. The thumb's code has no key, because the thumb is dragged with DragThumb.
 */
#include "lintel/ui/scroll_bar.h"

#include <algorithm>

#include "lintel/ui/events.h"
#include "lintel/ui/hot_areas.h"
#include "lintel/ui/screen.h"

namespace lintel {
namespace {

enum : Command {
    PAGE_UP_AREA = 103,
    PAGE_DOWN_AREA = 104,
    UP_ARROW_AREA = 20001,
    DOWN_ARROW_AREA = 20002,
};

}  // namespace

void ScrollBar::Draw(int thumbRow) const {
    const Attribute attr = FgBlack + BgGray;
    const int height = lastRow - firstRow + 1;
    DrawFrame(firstRow, col - 1, height, 3, attr, attr);
    PutChar(firstRow, col, attr, GLYPH_UP_TRIANGLE);
    PutChar(lastRow, col, attr, GLYPH_DOWN_TRIANGLE);
    if (thumbRow > 0) {
        PutChar(thumbRow, col, attr, GLYPH_DARK_SHADE);
    } else {
        FillRect(FirstTrackRow(), col, height - 2, 1, attr, GLYPH_DARK_SHADE);
    }
}

void ScrollBar::AddHotAreas(int thumbRow) const {
    AddHotArea(firstRow, firstRow, col, col, UP_ARROW_AREA);
    AddHotArea(lastRow, lastRow, col, col, DOWN_ARROW_AREA);
    // With the thumb in the first track row this range ends before it starts, so it is empty; the
    // next one is empty with the thumb in the last.
    AddHotArea(FirstTrackRow(), thumbRow - 1, col, col, PAGE_UP_AREA);
    AddHotArea(thumbRow + 1, LastTrackRow(), col, col, PAGE_DOWN_AREA);
    AddHotArea(thumbRow, thumbRow, col, col, THUMB_AREA);
}

int ScrollBar::DragThumb(int thumbRow) const {
    for (ReadMouseCell(); MouseButtons != 0; WaitForChange()) {
        // The pointer may leave the bar, but the thumb stays between the arrows.
        thumbRow = std::clamp(MouseRow, FirstTrackRow(), LastTrackRow());
        Draw(thumbRow);
    }
    return thumbRow;
}

KeyWord ScrollBarKey(Command code) {
    switch (code) {
        case UP_ARROW_AREA: return KEY_UP;
        case DOWN_ARROW_AREA: return KEY_DOWN;
        case PAGE_UP_AREA: return KEY_PGUP;
        case PAGE_DOWN_AREA: return KEY_PGDN;
        default: return NO_KEY;
    }
}

}  // namespace lintel
