// Marking entries, and setting marks aside while a file command works through them.
#pragma once

namespace lintel {

// With `interactive` the row is redrawn, a refusal beeps, and the cursor moves on. False when Esc stopped
// the count of a directory, which then stays unmarked; the commands for all entries end there.
bool ToggleMark(int index, bool interactive);
void MarkAll();
void ToggleAllMarks();
void UnmarkAll();

// The entry has been dealt with; it still counts in the totals.
void KeepMark(int index);
void RestoreKeptMarks();

}  // namespace lintel
