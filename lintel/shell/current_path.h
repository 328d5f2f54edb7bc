// Keeping DOS's current drive and directory in step with the panel's `CurrentPath`.
#pragma once

#include <string>

#include "lintel/ui/path_entry.h"

namespace lintel {

// DOS's directory at start, and that of the panel's drive before the program changed it; empty until known.
inline std::string StartDir, DriveOriginalDir;
inline std::string ParentPath, NameToSelect;

inline bool AtRoot() { return CurrentPath.size() <= 3; }

void SetDosCurrentDir();
// Sets `ParentPath`, and `NameToSelect` to the entry there that is the current directory.
void SplitCurrentPath();
void GoBackToStartDir();
void InitCurrentPath();

}  // namespace lintel
