#include "lintel/shell/marks.h"

#include "lintel/shell/current_path.h"
#include "lintel/shell/directory_list.h"
#include "lintel/shell/file_panel.h"
#include "lintel/ui/events.h"
#include "lintel/ui/messages.h"

namespace lintel {
namespace {

bool CanBeMarked(int index) {
    return index <= DirEntryCount() && !DirEntries[index].IsParent() && !DirEntries[index].IsDrive();
}

// False when Esc stopped the count of a directory's tree, which leaves the entry unmarked.
bool InvertMark(int index, bool redraw) {
    DirEntry& entry = DirEntries[index];
    if (!entry.isMarked && entry.IsSubtree() && entry.sizeFloppy == 0) {
        WriteStatusLine("Scanning directory structure...");
        const auto totals = ScanDirectoryTotals(CurrentPath + entry.name);
        if (!totals) return false;
        static_cast<TreeTotals&>(entry) = *totals;
    }
    entry.isMarked = !entry.isMarked;
    if (redraw) DrawListRow(index - TopIndex, false);
    AddToMarkedTotals(index, entry.isMarked ? +1 : -1);
    return true;
}

}  // namespace

bool ToggleMark(int index, bool interactive) {
    bool done = true;
    if (CanBeMarked(index)) {
        done = InvertMark(index, interactive);
    } else if (interactive) {
        Beep();
    }
    if (done && interactive && CommandCode != CMD_MIDDLE_BUTTON && index < DirEntryCount()) MoveCursorDown();
    return done;
}

void MarkAll() {
    for (int i = 1; i <= DirEntryCount(); ++i) {
        if (!DirEntries[i].isMarked && !ToggleMark(i, false)) return;
    }
}

void ToggleAllMarks() {
    for (int i = 1; i <= DirEntryCount(); ++i) {
        if (!ToggleMark(i, false)) return;
    }
}

void UnmarkAll() {
    for (const auto& entry : DirEntries.slots) entry->isMarked = entry->isKept = entry->isTarget = false;
    ClearMarkedTotals();
}

void KeepMark(int index) {
    DirEntry& entry = DirEntries[index];
    entry.isKept = entry.CountsAsMarked();
    entry.isMarked = entry.isTarget = false;
}

void RestoreKeptMarks() {
    for (const auto& entry : DirEntries.slots) {
        entry->isMarked = entry->CountsAsMarked();
        entry->isKept = entry->isTarget = false;
    }
}

}  // namespace lintel
