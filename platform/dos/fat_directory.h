// One directory of a diskette. What the image calls its entries is not trusted: one whose name is unsafe, or
// taken by an earlier one, goes by an alias such as A_B~12.TXT.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/dos/fat_disk.h"

namespace dos {

// A short name, in which the upper half of the code page is allowed too.
bool IsFatName(std::string name);

// Whether the chain runs into that of another entry, or through one of its own clusters twice. Nothing may
// be written or freed through such a chain: it would land in somebody's file.
bool IsCrossLinked(FatDisk& disk, const Chain& chain);

class FatDirectory {
public:
    struct Item {
        std::string name;
        FatEntry entry;
        size_t slot;
    };

    explicit FatDirectory(FatDisk& disk) : disk_(disk) {}

    // Goes down from the root.
    IoResult Open(std::span<const std::string> path);

    // 0 for the root.
    int Cluster() const { return chain_.empty() ? 0 : chain_.front(); }
    // The files and directories as they were when it was opened.
    const std::vector<Item>& Items() const { return items_; }
    const Item* Find(std::string_view name) const;
    std::string Label() const;

    // A directory that has no free slot grows by a cluster of the disk's table; the root cannot.
    std::optional<size_t> TakeFreeSlot();
    void Put(size_t slot, const FatEntry& entry);
    bool HasLongName(size_t slot) const { return slot > 0 && slots_[slot - 1].IsPartOfLongName(); }
    void RemoveLongName(size_t slot);
    // Takes the entry's long name with it.
    void Remove(size_t slot);
    void SetParent(int cluster);

    // The contents of a new directory that `entry` leads to from this one.
    std::string EmptySubdirectory(FatEntry entry) const;

    // The directory whose first cluster that is, without its way from the root; 0 is the root.
    IoResult Load(int cluster);

private:
    IoResult Enter(std::string_view name);
    void NameItems();
    size_t SlotCount() const;
    int64_t OffsetOf(size_t slot) const;

    FatDisk& disk_;
    Chain chain_;
    std::vector<FatEntry> slots_;  // up to the mark of the directory's end
    std::vector<Item> items_;
};

}  // namespace dos
