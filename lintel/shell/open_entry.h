// Opening entries of the panel: going into a directory, and viewing one file or the marked ones in turn.
#pragma once

namespace lintel {

// While there is a `CommandLineTarget`, that is what is viewed.
void OpenCursorEntry();
// From entry `first` on, until a viewer is left with Esc. With nothing marked, the cursor's entry.
void ViewMarkedFiles(int first);

}  // namespace lintel
