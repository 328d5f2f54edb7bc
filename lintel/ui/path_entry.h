// The two prompts with a history: for a path and for a command. Both sit on the bottom rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lintel {

// The directory that the panel shows: a full path that ends in a backslash.
inline std::string CurrentPath;

// Up to ten answers, the most recent first.
using HistoryList = std::vector<std::string>;
inline HistoryList PathHistory, CommandHistory;

void AddToHistory(const std::string& text, HistoryList& list);

struct PathAnswer {
    std::string path;  // full and ending in a backslash; empty when the field was left empty
    bool accepted;     // false after Esc, and for the panel's own directory on a hard disk
    bool treeUsed;
};

// After either prompt `KeyCode` is Esc if it was left by that key or its button.
PathAnswer EnterPath(std::string path, std::string_view prompt);
// True for a command that is not empty.
bool EnterCommand(std::string& command, std::string_view prompt);

}  // namespace lintel
