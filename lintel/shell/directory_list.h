// The entries of the directory in the panel, the user's marks, and the totals of what is marked.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/file_info.h"

namespace lintel {

constexpr int MAX_DIR_ENTRIES = 2000;
constexpr std::string_view ALL_FILES = "*.*";

// Of one file, or of a directory with all that is below it.
struct TreeTotals {
    int64_t fileCount = 0;
    int64_t protectedCount = 0;  // read-only or system
    int64_t sizeBytes = 0;
    int64_t sizeFloppy = 0;  // in whole clusters; 0 for a directory that was not scanned
    int64_t sizeHardDisk = 0;
};

struct DirEntry : TreeTotals {
    std::string name;
    std::string hostName;  // in UTF-8; empty on a diskette
    std::string sortName;  // the host name in upper case, as sorts and rules about names see it
    std::string infoText;
    // On a host drive, nothing until the entry is first shown. A host directory keeps hidden, system and
    // archive apart, and asking for them costs about as much as listing the entry did.
    std::optional<std::string> attributeText = "";
    dos::PackedTime timeStamp = 0;
    bool isDirectory = false;  // also the parent and the drives
    bool isLink = false;
    bool isMarked = false;
    bool isKept = false;    // the mark, set aside once a file command has dealt with the entry
    bool isTarget = false;  // what a file command works on when nothing is marked

    bool IsParent() const { return name == ".."; }
    bool IsDrive() const { return name.size() == 2 && name[1] == ':'; }
    // A directory with a tree of its own: to every command, a link is a leaf.
    bool IsSubtree() const { return isDirectory && !isLink && !IsParent() && !IsDrive(); }
    bool CountsAsMarked() const { return isMarked || isKept; }
};

// In display order. Indexes count from 1.
struct DirEntryList {
    std::vector<std::unique_ptr<DirEntry>> slots;

    DirEntry& operator[](int index) const { return *slots[index - 1]; }
};

inline DirEntryList DirEntries;
inline int DirEntryCount() { return static_cast<int>(DirEntries.slots.size()); }

inline int CursorIndex = 1;  // 1 in an empty list too
inline int TopIndex = 1;
inline std::string FileMask;

inline int64_t MarkedFileCount, MarkedBytes, MarkedBytesFloppy, MarkedBytesHardDisk;
inline bool AnythingMarked() { return MarkedFileCount > 0 || MarkedBytesFloppy > 0; }

// Reads `CurrentPath`. Without `clear` it is a refresh that keeps the marks and the cursor's entry, and
// `rescan` says whether marked directories are counted again. The caller redraws.
void ReadDirectory(bool clear, bool rescan);

// Sorts and rules about names go by the host name where there is one.
void SetHostName(DirEntry& entry, std::string hostName);

// 0 when there is no such entry.
int IndexOfName(std::string_view name);
void SelectEntryByName(std::string_view name);
void RemoveEntry(int index);
void ClearDirEntries(bool resetCursor);

// `sign` is +1 or -1.
void AddToMarkedTotals(int index, int sign);
void ClearMarkedTotals();
// Of the tree at `path`. Nothing when Esc stopped the count: the key is gone, and `AbortFlag` is set.
std::optional<TreeTotals> ScanDirectoryTotals(const std::string& path);

std::string FormatAttributes(dos::Attributes attributes);
// Asks for the attributes of an entry of `CurrentPath` the first time.
const std::string& AttributeText(DirEntry& entry);
// Exactly `width` characters: a size with more digits is shown in K, M, G or T.
std::string FormatSize(int64_t size, int width);
int64_t RoundUpTo1024(int64_t size);
int64_t RoundUpTo2048(int64_t size);

void InitDirectoryListUnit();

}  // namespace lintel
