// The screen saver, which starts after `SaverMinutes` without a key or a click.
#pragma once

namespace lintel {

inline bool SaverRunning = false;

void NoteActivity();
// Runs the saver, when it is due, until a key is pressed or the mouse stirs.
void CheckScreenSaver();

}  // namespace lintel
