#include "lintel/shell/file_panel.h"

#include <algorithm>

#include "lintel/shell/current_path.h"
#include "lintel/shell/directory_list.h"
#include "lintel/shell/drive_caches.h"
#include "lintel/ui/clock_display.h"
#include "lintel/ui/events.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/text.h"
#include "platform/base/code_page.h"
#include "platform/base/names.h"
#include "platform/dos/drives.h"

namespace lintel {
namespace {

constexpr int PATH_ROW = 4;
constexpr int PATH_WIDTH = 48;
constexpr int LAST_STATUS_COLUMN = 76;
constexpr int MARK_COLUMN = 13;
constexpr int INFO_COLUMN = 27;
constexpr int ATTRIBUTE_COLUMN = 57;

int LastVisibleIndex() { return TopIndex + ListRows() - 1; }

bool IsVisible(int index) { return index >= TopIndex && index <= LastVisibleIndex(); }

char MarkSymbol(const DirEntry& entry) {
    return entry.isTarget   ? GLYPH_RIGHT_TRIANGLE
           : entry.isMarked ? GLYPH_CHECK_MARK
           : entry.isKept   ? GLYPH_DIAMOND
                            : ' ';
}

void WriteAtRightEnd(int row, Attribute attr, std::string_view text) {
    WriteAt(row, LAST_STATUS_COLUMN + 1 - Length(text), attr, text);
}

// When the cursor leaves the window, the window moves by `scroll` entries, or else just far enough.
void MoveCursorTo(int index, int scroll = 0) {
    CursorIndex = std::max(std::min(index, DirEntryCount()), 1);
    if (IsVisible(CursorIndex)) return;
    TopIndex = std::max(TopIndex + scroll, 1);
    RedrawList(CursorIndex);
}

}  // namespace

bool HostNameTells(std::string_view dosName, const std::string& hostName) {
    return !hostName.empty() && dos::UpperCase(hostName) != dosName;
}

void ShowHostName(const std::string& dosName, const std::string& hostName) {
    constexpr int ROOM = LAST_STATUS_COLUMN - FIRST_LIST_COLUMN - 1;
    const int row = ScreenRows - 2;
    DrawBackgroundRow(row);
    if (!HostNameTells(dosName, hostName)) return;
    std::string shown = pc::FromUtf8(hostName);
    // One that is too long loses its middle, where names differ least.
    if (std::ssize(shown) > ROOM) {
        const size_t kept = ROOM - 3;
        shown = shown.substr(0, kept / 2) + "..." + shown.substr(shown.size() - (kept - kept / 2));
    }
    WriteAt(row, FIRST_LIST_COLUMN, FgLightCyan + BgBlue, ' ' + shown + ' ');
}

void ShowCursorHostName() {
    const bool listed = DirEntryCount() > 0 && CursorIndex <= DirEntryCount();
    ShowHostName(listed ? DirEntries[CursorIndex].name : "", listed ? DirEntries[CursorIndex].hostName : "");
}

void DrawPanelStatus(char drive) {
    const Attribute status = FgWhite + BgRed;
    const std::string& label = ReadVolumeLabel(CurrentPath[0]);
    FillRect(PATH_ROW, 15, 1, 64, status);
    WriteAt(PATH_ROW, 17, status, Left(CurrentPath + FileMask, PATH_WIDTH));
    WriteAtRightEnd(PATH_ROW, (label.empty() ? FgYellow : FgLightCyan) + BgRed,
                    label.empty() ? "[No Vol ID]" : label);

    FillRect(ScreenRows - 3, 12, 1, 67, status);
    if (const int64_t free = FreeSpaceOf(drive); free != dos::UNKNOWN_FREE_SPACE) {
        WriteAtRightEnd(ScreenRows - 3, status, FormatThousands(free) + " bytes free on " + drive + ':');
    }
    InvalidateClock();
    DrawClock();
}

void DrawListRow(int row, bool highlighted) {
    const Attribute attr = highlighted ? ListCursor : ListText;
    const int screenRow = FIRST_LIST_ROW + row;
    FillRect(screenRow, FIRST_LIST_COLUMN, 1, LAST_LIST_COLUMN - FIRST_LIST_COLUMN + 1, attr);
    if (DirEntryCount() == 0 && row == 1) {
        WriteCentred(screenRow, FIRST_LIST_COLUMN, LAST_LIST_COLUMN, attr, "Empty Directory");
    }
    if (TopIndex + row > DirEntryCount()) return;
    DirEntry& entry = DirEntries[TopIndex + row];
    PutChar(screenRow, MARK_COLUMN, attr, MarkSymbol(entry));
    WriteAt(screenRow, NAME_COLUMN, attr, entry.name);
    WriteAt(screenRow, INFO_COLUMN, attr, entry.infoText);
    WriteAt(screenRow, ATTRIBUTE_COLUMN, attr, AttributeText(entry));
}

void RedrawList(int index) {
    TopIndex = std::max(std::clamp(TopIndex, index - ListRows() + 1, index), 1);
    DrawPanelStatus(CurrentPath[0]);
    for (int row = 0; row < ListRows(); ++row) DrawListRow(row, false);
    DrawScrollBar(true);
    HighlightedIndex = 0;
}

void MoveHighlight(int index, char drive) {
    if (!IsVisible(index)) {
        RedrawList(index);
    } else if (IsVisible(HighlightedIndex)) {
        DrawListRow(HighlightedIndex - TopIndex, false);
    }
    DrawPanelStatus(drive);
    DrawListRow(index - TopIndex, true);
    DrawScrollBar(true);
    ShowCursorHostName();
    HighlightedIndex = index;
}

void ComputeThumbRow() {
    if (LastVisibleIndex() >= DirEntryCount()) {
        ThumbRow = TopIndex <= 1 ? 0 : PanelScrollBar().LastTrackRow();
    } else if (TopIndex == 1) {
        ThumbRow = PanelScrollBar().FirstTrackRow();
    } else {
        // The ends of the track are kept for the very ends of the list.
        const int middleIndex = TopIndex + (ListRows() - 1) / 2;
        const int row =
            PanelScrollBar().FirstTrackRow() + 1 + (ScreenRows - 12) * middleIndex / DirEntryCount();
        ThumbRow = std::min(row, PanelScrollBar().LastTrackRow() - 1);
    }
}

void DrawScrollBar(bool recompute) {
    if (recompute) ComputeThumbRow();
    PanelScrollBar().Draw(ThumbRow);
}

void DragListThumb() {
    PanelScrollBar().DragThumb(ThumbRow);
    for (ComputeThumbRow(); CursorIndex > 1 && ThumbRow > MouseRow; ComputeThumbRow()) {
        --CursorIndex;
        if (TopIndex > 1) --TopIndex;
    }
    for (; CursorIndex < DirEntryCount() && ThumbRow < MouseRow; ComputeThumbRow()) {
        ++CursorIndex;
        if (LastVisibleIndex() < DirEntryCount()) ++TopIndex;
    }
    RedrawList(CursorIndex);
    KeyCode = NO_KEY;
    CommandCode = NO_COMMAND;
}

void MoveCursorUp() {
    if (CursorIndex == 1) Beep();
    MoveCursorTo(CursorIndex - 1);
}

void MoveCursorDown() {
    if (CursorIndex >= DirEntryCount()) Beep();
    MoveCursorTo(CursorIndex + 1);
}

void MoveCursorPageUp() {
    if (CursorIndex == 1) Beep();
    MoveCursorTo(CursorIndex - ListRows(), -ListRows());
}

void MoveCursorPageDown() {
    if (CursorIndex == DirEntryCount()) Beep();
    MoveCursorTo(CursorIndex + ListRows(), ListRows());
}

void MoveCursorToFirst() { MoveCursorTo(1); }

void MoveCursorToLast() { MoveCursorTo(DirEntryCount()); }

}  // namespace lintel
