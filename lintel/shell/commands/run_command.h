// Running commands: the "/" prompt, the shell and the user hot keys. In a command, %f stands for the entry
// under the cursor, %p for the panel's path, and %m for each marked entry in turn.
#pragma once

#include <string>

namespace lintel {

// Runs `command` in `dir`, or with an empty `dir` in the current directory; an empty command or "*" is the
// shell. True when it was run, and the list has then been read again. The screen comes back as it was.
bool RunDosCommand(const std::string& dir, const std::string& command);
// The same for the program in the file at `path`, whatever its name may hold.
bool RunProgramFile(const std::string& path);

void RunHotKey(const std::string& path, const std::string& command, bool redraw);
bool AskAndRunCommand();

}  // namespace lintel
