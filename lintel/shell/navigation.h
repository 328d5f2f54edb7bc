// Taking the panel to another directory, and making new ones.
#pragma once

#include <string>

namespace lintel {

// The longest full path that a new directory or file may be given by typing.
constexpr int MAX_PATH_LENGTH = 79;

// Reads `path` into the panel, or says why not. The caller redraws.
void ChangeToPath(std::string path, bool noDiskPrompt);
// Makes a directory that is known to exist the panel's, and reads it. The caller redraws.
void OpenDirectory(std::string path);
// Puts the cursor on the entry named `NameToSelect`.
void SelectNamedEntry();

// Enter on a directory, the parent or a drive.
void EnterCursorDirectory();
void AskPathToGoTo();
void PickPathFromTree();
void AskNewDirectory();

}  // namespace lintel
