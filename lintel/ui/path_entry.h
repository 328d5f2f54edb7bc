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

struct CommandAnswer {
    std::string shown;    // as it stood in the field
    std::string command;  // with the stand-in where the offer was; this goes into the history
};

// After either prompt `KeyCode` is Esc if it was left by that key or its button.
PathAnswer EnterPath(std::string path, std::string_view prompt);
// The field starts with `offer`. The same characters, typed, are not the offer.
CommandAnswer EnterCommand(const std::string& offer, std::string_view standIn, std::string_view prompt);

// A field that offers a file, by its path or its name, follows the name from here on.
int NameAt(std::string_view path);
// The full path that the answer to such a field names, read at once after it. While the user leaves the
// offered name whole at the end, it stands for that file, also in another directory; the same characters,
// typed, are taken as typed.
std::string AnsweredPath(const std::string& answer, const std::string& file);

}  // namespace lintel
