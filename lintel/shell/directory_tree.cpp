#include "lintel/shell/directory_tree.h"

#include "lintel/ui/events.h"
#include "lintel/ui/glyphs.h"
#include "lintel/ui/status_lines.h"
#include "lintel/ui/text.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"

namespace lintel {
namespace {

constexpr int INDENT = 4;

// Inserts the sub-directories of entry `parent` right after it, as far as there is room. False where the
// level could not be read or Esc stopped its listing, which the result of the listing tells apart.
bool ScanTreeLevel(int parent, const std::string& path, bool& stopped) {
    const int level = TreeEntries[parent].level + 1;
    if (level > MAX_TREE_DEPTH || TreeEntries[parent].isLink || TreeEntryCount() == MAX_TREE_ENTRIES) {
        return true;
    }
    const dos::Listing listing = dos::Subdirectories(path);
    stopped = listing.stopped;
    std::vector<TreeEntry> children;
    for (const dos::FileInfo& found : listing.entries) {
        if (TreeEntryCount() + std::ssize(children) == MAX_TREE_ENTRIES) break;
        children.push_back({found.name, level, true, found.isLink});
    }
    if (!children.empty()) children.back().hasLaterSibling = false;
    TreeEntries.insert(TreeEntries.begin() + parent + 1, children.begin(), children.end());
    return !stopped && !Failed(listing.result);
}

// `prefix` holds the branches of the levels above, and is brought up to date for the entry that follows.
std::string BuildTreeLine(const TreeEntry& entry, std::string& prefix) {
    if (entry.level == 0) return prefix = " ";
    prefix.resize(INDENT * (entry.level - 1) + 1);
    const std::string line = prefix + (entry.hasLaterSibling ? GLYPH_LEFT_TEE : GLYPH_BOTTOM_LEFT) +
                             RepeatChar(GLYPH_HORIZONTAL, INDENT - 1);
    prefix += (entry.hasLaterSibling ? GLYPH_VERTICAL : ' ') + RepeatChar(' ', INDENT - 1);
    return line;
}

}  // namespace

bool BuildTree(char drive) {
    TreeDrive = drive;
    TreeEntries = {{"ROOT"}};
    TreeSelected = 0;
    const std::string currentDirectory = dos::WithBackslash(dos::CurrentDirectory(drive));
    bool stopped = false;
    bool failed = !ScanTreeLevel(0, TreePathOf(0), stopped);
    for (int i = 1; i < TreeEntryCount() && !failed; ++i) {
        const std::string path = TreePathOf(i);
        WriteStatusLine("Scanning " + Highlighted(dos::WithoutBackslash(path)));
        if (path == currentDirectory) TreeSelected = i;
        // A directory that cannot be read is simply a leaf.
        failed = AbortRequested() || (!ScanTreeLevel(i, path, stopped) && stopped);
    }
    if (failed) DropTree();
    return !failed;
}

std::string TreePathOf(int index) {
    std::string path;
    for (int level = TreeEntries[index].level; level > 0; --index) {
        if (TreeEntries[index].level != level) continue;
        path.insert(0, TreeEntries[index].name + '\\');
        --level;
    }
    return std::string{TreeDrive, ':', '\\'} + path;
}

std::vector<std::string> PrepareTreeLines() {
    std::vector<std::string> lines;
    std::string prefix;
    for (const TreeEntry& entry : TreeEntries) lines.push_back(BuildTreeLine(entry, prefix));
    return lines;
}

void DropTreeOf(char drive) {
    if (drive == TreeDrive) DropTree();
}

void DropTree() { TreeEntries.clear(); }

void InitTreeUnit() {
    DropTree();
    TreeDrive = 0;
}

}  // namespace lintel
