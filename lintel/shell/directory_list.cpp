#include "lintel/shell/directory_list.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "lintel/shell/current_path.h"
#include "lintel/shell/directory_sort.h"
#include "lintel/shell/drive_caches.h"
#include "lintel/shell/file_access.h"
#include "lintel/ui/events.h"
#include "lintel/ui/keyboard_mouse.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"
#include "platform/base/names.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"

namespace lintel {
namespace {

constexpr int64_t FLOPPY_CLUSTER = 1024;
constexpr int64_t HARD_DISK_CLUSTER = 2048;
constexpr int SIZE_COLUMN_WIDTH = 9;

using EntriesByName = std::unordered_map<std::string, std::unique_ptr<DirEntry>>;

int64_t RoundUp(int64_t size, int64_t unit) { return size + (unit - size % unit) % unit; }

void AddLeaf(const dos::FileInfo& file, TreeTotals& totals) {
    totals.fileCount += 1;
    totals.protectedCount += file.IsProtected();
    totals.sizeBytes += file.size;
    totals.sizeFloppy += RoundUpTo1024(file.size);
    totals.sizeHardDisk += RoundUpTo2048(file.size);
}

// False when Esc stopped it. Listing a directory is what takes time, so the keyboard is looked at before
// each, and by the listing itself where a directory is large.
bool AddTree(const std::string& path, TreeTotals& totals) {
    if (AbortRequested()) return false;
    totals.sizeFloppy += FLOPPY_CLUSTER;
    totals.sizeHardDisk += HARD_DISK_CLUSTER;
    const dos::Listing listing = dos::Search(path + "\\*.*");
    if (listing.stopped) return false;
    for (const dos::FileInfo& found : listing.entries) {
        if (!found.IsSubtree()) {
            AddLeaf(found, totals);
            continue;
        }
        totals.protectedCount += found.IsProtected();
        // Since it was listed, a link may have taken the directory's place.
        const std::string subtree = path + '\\' + found.name;
        if (const dos::HeldDirectory held(subtree); held.Entered() && !AddTree(subtree, totals)) return false;
    }
    return true;
}

DirEntry& AppendEntry(std::string name, std::string infoText, bool isDirectory) {
    DirEntry& entry = *DirEntries.slots.emplace_back(std::make_unique<DirEntry>());
    entry.name = std::move(name);
    entry.infoText = std::move(infoText);
    entry.isDirectory = isDirectory;
    entry.sortName = entry.name;
    return entry;
}

void AppendDrives() {
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        const Removability kind = QueryRemovable(drive);
        if (kind == Removability::NoSuchDrive) continue;
        // The current drive is offered only to read it again, after a change of diskette.
        if (drive == CurrentPath[0] && kind != Removability::Removable) continue;
        AppendEntry({drive, ':'}, "<Drive>  ", true).attributeText =
            kind == Removability::Removable ? "[Floppy disk]"
            : kind == Removability::Fixed   ? "[Hard disk]"
                                            : "[Network or CD-ROM]";
    }
}

// Takes the names over from `found`.
void AppendFound(dos::FileInfo& found) {
    std::string info = found.IsDirectory() ? "<DIR>    " : FormatSize(found.size, SIZE_COLUMN_WIDTH);
    info.append("  ").append(FormatDate(found.time)).append("  ").append(FormatTime(found.time));
    DirEntry& entry = AppendEntry(std::move(found.name), std::move(info), found.IsDirectory());
    // A diskette's directory holds every attribute, and another diskette may be in the drive by the time the
    // row is shown.
    entry.attributeText =
        found.hostName.empty() ? std::optional(FormatAttributes(found.attributes)) : std::nullopt;
    SetHostName(entry, std::move(found.hostName));
    entry.timeStamp = found.time;
    entry.isLink = found.isLink;
    if (!found.IsSubtree()) AddLeaf(found, entry);
}

// Whatever the mask, the directories are there to be entered. What the panel shows must be the whole
// directory, so Esc does not stop its reading.
dos::Listing SearchCurrentPath() {
    dos::Listing matches =
        dos::Search(CurrentPath + FileMask, dos::Listed::WithoutStoredAttributes, dos::Reading::Whole);
    if (FileMask == ALL_FILES) return matches;
    dos::Listing listing = dos::Subdirectories(CurrentPath, dos::Reading::Whole);
    std::ranges::remove_copy_if(matches.entries, std::back_inserter(listing.entries),
                                &dos::FileInfo::IsDirectory);
    listing.result = matches.result;
    return listing;
}

// False when the user wants another try.
bool ReadEntries() {
    WriteStatusLine("Reading directory...");
    DropPanelCaches();
    DirEntries.slots.clear();
    if (AtRoot()) {
        AppendDrives();
    } else {
        AppendEntry("..", "<Parent Directory>", true);
    }
    dos::Listing listing = SearchCurrentPath();
    for (dos::FileInfo& found : listing.entries) {
        if (DirEntryCount() == MAX_DIR_ENTRIES) {
            ShowMessage("Directory has over 2000 entries.", "Only the first 2000 were read.", MB_BEEP_OK);
            return true;
        }
        AppendFound(found);
    }
    if (!Failed(listing.result)) return true;
    dos::ResetDisks();
    ShowMessage("Unable to read directory.", "Disk error or disk not ready.", MB_RETRY_ABORT);
    return KeyCode == KEY_ESC;
}

// Once Esc has stopped a count, the marked directories that were to be counted again lose their marks:
// what they held before may be gone, and the totals hold only what has been counted.
void CarryOverMarks(const EntriesByName& previous, bool rescan) {
    bool stopped = false;
    for (int i = 1; i <= DirEntryCount(); ++i) {
        DirEntry& entry = DirEntries[i];
        const auto found = previous.find(entry.name);
        if (found == previous.end()) continue;
        const DirEntry& old = *found->second;
        entry.isMarked = old.isMarked;
        entry.isKept = old.isKept;
        entry.isTarget = old.isTarget;
        if (entry.IsSubtree()) {
            TreeTotals& totals = entry;
            const bool recount = entry.CountsAsMarked() && (rescan || !old.IsSubtree());
            std::optional<TreeTotals> counted;
            if (recount && !stopped) {
                counted = ScanDirectoryTotals(CurrentPath + entry.name);
                stopped = !counted;
            }
            if (counted) {
                totals = *counted;
            } else if (recount) {
                entry.isMarked = entry.isKept = false;
            } else if (!rescan && old.IsSubtree()) {
                totals = old;
            }
        }
        if (entry.CountsAsMarked()) AddToMarkedTotals(i, +1);
    }
}

void KeepCursorInList() { CursorIndex = std::max(std::min(CursorIndex, DirEntryCount()), 1); }

}  // namespace

void ReadDirectory(bool clear, bool rescan) {
    if (clear) ClearDirEntries(true);
    const std::string cursorName = DirEntryCount() > 0 ? DirEntries[CursorIndex].name : "";
    EntriesByName previous;
    for (auto& entry : DirEntries.slots) previous.try_emplace(entry->name, std::move(entry));
    ClearDirEntries(false);

    while (!ReadEntries()) {
    }
    CarryOverMarks(previous, rescan);
    ClearRows(ScreenRows, 1);
    if (SortOrder != SORT_UNSORTED) SortDirectory();
    KeepCursorInList();
    SelectEntryByName(cursorName);
}

void SetHostName(DirEntry& entry, std::string hostName) {
    entry.sortName = hostName.empty() ? entry.name : dos::UpperCase(hostName);
    entry.hostName = std::move(hostName);
}

int IndexOfName(std::string_view name) {
    int index = DirEntryCount();
    while (index > 0 && DirEntries[index].name != name) --index;
    return index;
}

void SelectEntryByName(std::string_view name) {
    if (const int index = IndexOfName(name)) CursorIndex = index;
}

void RemoveEntry(int index) {
    if (DirEntries[index].CountsAsMarked()) AddToMarkedTotals(index, -1);
    DirEntries.slots.erase(DirEntries.slots.begin() + index - 1);
    if (CursorIndex > index) --CursorIndex;
    KeepCursorInList();
}

void ClearDirEntries(bool resetCursor) {
    ClearMarkedTotals();
    DirEntries.slots.clear();
    if (resetCursor) CursorIndex = TopIndex = 1;
}

void AddToMarkedTotals(int index, int sign) {
    const DirEntry& entry = DirEntries[index];
    MarkedFileCount += sign * entry.fileCount;
    MarkedBytes += sign * entry.sizeBytes;
    MarkedBytesFloppy += sign * entry.sizeFloppy;
    MarkedBytesHardDisk += sign * entry.sizeHardDisk;
}

void ClearMarkedTotals() { MarkedFileCount = MarkedBytes = MarkedBytesFloppy = MarkedBytesHardDisk = 0; }

std::optional<TreeTotals> ScanDirectoryTotals(const std::string& path) {
    // After an Esc that answered something else, such as the question that ended a copy, what the command
    // left behind must still be counted.
    const bool abortedBefore = std::exchange(AbortFlag, false);
    TreeTotals totals;
    const bool whole = AddTree(dos::WithoutBackslash(path), totals);
    AbortFlag = abortedBefore || !whole;
    return whole ? std::optional(totals) : std::nullopt;
}

std::string FormatAttributes(dos::Attributes attributes) {
    std::string text;
    if (attributes & dos::ATTR_SYSTEM) text += "Sys ";
    if (attributes & dos::ATTR_HIDDEN) text += "Hid ";
    if (attributes & dos::ATTR_READ_ONLY) text += "Readonly ";
    return text;
}

const std::string& AttributeText(DirEntry& entry) {
    if (!entry.attributeText) {
        const auto file = dos::DescribeListed(CurrentPath + entry.name);
        entry.attributeText = file ? FormatAttributes(file->attributes) : "";
    }
    return *entry.attributeText;
}

std::string FormatSize(int64_t size, int width) {
    std::string text = RightAligned(size, width);
    for (const char unit : {'K', 'M', 'G', 'T'}) {
        if (Length(text) > width) text = RightAligned(size /= 1024, width - 1) + unit;
    }
    return text;
}

int64_t RoundUpTo1024(int64_t size) { return RoundUp(size, FLOPPY_CLUSTER); }

int64_t RoundUpTo2048(int64_t size) { return RoundUp(size, HARD_DISK_CLUSTER); }

void InitDirectoryListUnit() {
    ClearDirEntries(true);
    FileMask = ALL_FILES;
}

}  // namespace lintel
