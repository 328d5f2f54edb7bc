/*
 * Walks through the selected entries for a file command and keeps the panel's status current on
 * the way. BeginBatch has to come before the walk, since a DriveInaccessible left over from an
 * earlier command would end it after one entry. The action reports back through the shared flags
 * and the length of the list, not through a return value.
 */
#include "lintel/shell/file_commands/batch.h"

#include <algorithm>

#include "lintel/shell/directory_list.h"
#include "lintel/shell/drive_caches.h"
#include "lintel/shell/file_panel.h"
#include "lintel/ui/events.h"
#include "lintel/ui/hot_areas.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/screen_saver.h"
#include "platform/pc/machine.h"

namespace lintel {
namespace {

// Until this time ShowProgress returns at once; zero lets the first call of a batch draw.
pc::Duration NextProgress{};

}  // namespace

void ResetBatch() {
    AbortFlag = NotAllDone = UserAborted = DiskFull = DriveInaccessible = false;
    SourceNotRemoved = SourceWriteProtected = OverwriteAll = false;
    NextProgress = {};
}

void BeginBatch() {
    ResetBatch();
    GreyMenuBar();
    ClearHotAreas();
    AddHelpLabelArea();
}

bool AbortOnEsc() {
    if (KeyCode == KEY_ESC) AbortFlag = UserAborted = true;
    return KeyCode == KEY_ESC;
}

bool IsSelected(int index) { return DirEntries[index].isMarked || DirEntries[index].isTarget; }

bool ForEachSelected(char drive, const std::function<void(int index)>& action) {
    bool begun = false;
    for (int i = 1; i <= DirEntryCount(); ++i) {
        if (!IsSelected(i)) continue;
        // Looked at only when another selected entry is waiting, so Esc during the last one still
        // returns true.
        if (begun && (AbortRequested() || DriveInaccessible)) return false;
        begun = true;
        ShowProgress(drive);
        MoveHighlight(i, drive);
        const int countBefore = DirEntryCount();
        action(i);
        // The next entry has moved into the gap: when entry 3 of 5 is removed, the old 4 becomes 3
        // and must be visited under that number.
        if (DirEntryCount() < countBefore) --i;
    }
    return true;
}

void RemoveFromPanel(int index) {
    RemoveEntry(index);
    // The cursor stays at the same place if it can: removing entry 5 of 5 puts it on 4, and an
    // emptied list gives 1.
    RedrawList(std::max(std::min(index, DirEntryCount()), 1));
}

void ShowProgress(char drive) {
    if (pc::Now() < NextProgress) return;
    NextProgress = pc::Now() + pc::TIMER_TICK;
    // The screen saver would halt the work until the user came back.
    NoteActivity();
    ShowFreeSpace(drive);
}

void ShowFreeSpace(char drive) {
    DropFreeSpaceOf(drive);
    DrawPanelStatus(drive);
}

}  // namespace lintel
