// The entry to the commands that work on the marked entries or, when there are none, on the cursor's.
#pragma once

namespace lintel {

enum class FileOperation { Delete, Rename, Copy, Move, Hide, Protect, Compress, Decompress };

// Runs the command, then gives back the marks that it set aside and offers to clear them.
void RunFileOperation(FileOperation op);

void InitFileOpsUnit();

}  // namespace lintel
