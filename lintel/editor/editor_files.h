// The editor's dealings with files and the printer. Whatever fails, a file that was there stays whole.
#pragma once

#include <string>
#include <string_view>

namespace lintel {

// The directory list no longer shows what is on disk.
inline bool EditorFileWritten = false;

// Creates a file that is missing, and puts the name on the title row. False, after saying why, when the
// editor cannot start on it.
bool LoadEditorFile(const std::string& path);
// Lets go of the file that the text was loaded from, and of its directory, which were held for the saves.
void ForgetEditorFile();
// A question before the file that is being edited is overwritten. Meanwhile the lower border shows the file's
// host name, where it has one.
bool AskAboutEditedFile(std::string_view line1, std::string_view line2);
// Asks before it changes what the user has not, or replaces what somebody else has written. False when the
// user said no to that, or gave up after a failure.
bool SaveEditorFileWithRetry();
// The new name stays the name of the text.
void SaveUnderNewName();

// Both ask for a name.
void InsertTextFile();
void ExportCutBuffer();

void PrintEditorText();

}  // namespace lintel
