// The full-screen text editor.
#pragma once

#include <string>

namespace lintel {

// Edits the file at a full path, and brings the directory list up to date. The caller redraws. If the user
// left with Esc, `AbortFlag` is set.
void EditFile(const std::string& path);

void InitEditorUnit();

}  // namespace lintel
