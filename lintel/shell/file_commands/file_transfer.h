// Copying or moving one file or link. What goes wrong is told on the message line, so that a batch can go on.
#pragma once

#include <string>

namespace lintel {

// From best to worst: a tree ends as the worst of its entries.
enum class Outcome {
    Done,
    SourceLeft,  // a move made its copy, but could not remove the source
    Skipped,
    Failed,
};

// Both paths are full. An older destination is asked about, and stays whole unless the result is a whole
// copy.
Outcome CopyFile(const std::string& source, bool isLink, const std::string& destination);
// Renames where that is possible. Otherwise the source goes only once its copy is on disk.
Outcome MoveFile(const std::string& source, bool isLink, const std::string& destination);

}  // namespace lintel
