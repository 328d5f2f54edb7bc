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

void InvertMark(int index, bool redraw) {
    DirEntry& entry = DirEntries[index];
    entry.isMarked = !entry.isMarked;
    if (redraw) DrawListRow(index - TopIndex, false);
    if (entry.isMarked && entry.IsSubtree() && entry.sizeFloppy == 0) {
        WriteStatusLine("Scanning directory structure...");
        static_cast<TreeTotals&>(entry) = ScanDirectoryTotals(CurrentPath + entry.name);
    }
    AddToMarkedTotals(index, entry.isMarked ? +1 : -1);
}

}  // namespace

void ToggleMark(int index, bool interactive) {
    if (CanBeMarked(index)) {
        InvertMark(index, interactive);
    } else if (interactive) {
        Beep();
    }
    if (interactive && CommandCode != CMD_MIDDLE_BUTTON && index < DirEntryCount()) MoveCursorDown();
}

void MarkAll() {
    for (int i = 1; i <= DirEntryCount(); ++i) {
        if (!DirEntries[i].isMarked) ToggleMark(i, false);
    }
}

void ToggleAllMarks() {
    for (int i = 1; i <= DirEntryCount(); ++i) ToggleMark(i, false);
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
