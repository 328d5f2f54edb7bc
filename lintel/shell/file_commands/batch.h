// A file command's way through the selected entries, and the flags that carry its outcome to the closing
// messages.
#pragma once

#include <functional>

namespace lintel {

// An entry was refused or failed.
inline bool NotAllDone = false;
// Esc was the answer to a question, so there is no need to ask whether to go on.
inline bool UserAborted = false;
inline bool DiskFull = false;
inline bool DriveInaccessible = false;
// A move left something behind, and whether the source's medium was the reason.
inline bool SourceNotRemoved = false;
inline bool SourceWriteProtected = false;
// '!' was the answer to the overwrite question.
inline bool OverwriteAll = false;

// Clears all of the above, and `AbortFlag`.
void ResetBatch();
// Resets, and takes the screen from the menus.
void BeginBatch();
// When the last box was closed with Esc, sets `AbortFlag` and `UserAborted` and returns true.
bool AbortOnEsc();

// Whether the entry is marked or the target.
bool IsSelected(int index);
// Highlights each selected entry in turn for `action`, which may remove it. The panel shows the free space
// of `drive`. False when Esc or an inaccessible drive kept an entry from having its turn.
bool ForEachSelected(char drive, const std::function<void(int index)>& action);
// For an entry that is gone from the disk.
void RemoveFromPanel(int index);

// Keeps the clock and the free space of `drive` up to date. It is cheap enough to call for every file.
void ShowProgress(char drive);
// Shows the free space of `drive` at once, as a file has just reached it.
void ShowFreeSpace(char drive);

}  // namespace lintel
