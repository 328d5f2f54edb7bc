// The directories of one drive. Finding them takes time, so the last tree is kept until it may be wrong.
#pragma once

#include <string>
#include <vector>

namespace lintel {

constexpr int MAX_TREE_ENTRIES = 500;
constexpr int MAX_TREE_DEPTH = 16;

struct TreeEntry {
    std::string name;
    int level = 0;
    bool hasLaterSibling = false;
    bool isLink = false;
};

// Every directory is followed by all that is below it; the first is the root. Empty when no tree is kept.
inline std::vector<TreeEntry> TreeEntries;
inline int TreeEntryCount() { return static_cast<int>(TreeEntries.size()); }
inline char TreeDrive = 0;
inline int TreeSelected = 0;

// Selects the drive's current directory. False, and no tree, when the root cannot be read or Esc is pressed.
bool BuildTree(char drive);
// Ends in a backslash.
std::string TreePathOf(int index);
// For each entry, the branches that are drawn in front of its name.
std::vector<std::string> PrepareTreeLines();

// To be called by whatever creates, removes or renames directories.
void DropTreeOf(char drive);
void DropTree();
void InitTreeUnit();

}  // namespace lintel
