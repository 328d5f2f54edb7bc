/*
 * Reads one directory of a FAT diskette into slots, gives its files and directories names that can
 * be used, and queues changes to its entries. Open loads the root and goes down by Enter, which
 * refuses a directory that is reached in a way that makes no sense. Load fills the slots and then
 * has NameItems build the items that Find searches. Changes go to the FatDisk's queue and reach
 * the image when that is committed, so the slots and items here mostly still show what was loaded.
 */
#include "platform/dos/fat_directory.h"

#include <algorithm>
#include <set>

#include "platform/base/names.h"

namespace dos {
namespace {

constexpr size_t PARENT_SLOT = 1;

// The parts of a long name carry the label bit too, so they must be ruled out first.
bool IsLabel(const FatEntry& entry) {
    return !entry.IsFree() && !entry.IsPartOfLongName() && entry.attributes & ATTR_VOLUME_LABEL;
}

// The label bit alone rules out both the label and the parts of long names. Leaving out "." and
// ".." keeps a walk from turning back.
bool IsListed(const FatEntry& entry) {
    const bool isDots = entry.IsDirectory() && (entry.Name() == "." || entry.Name() == "..");
    return !entry.IsFree() && !(entry.attributes & ATTR_VOLUME_LABEL) && !isDots;
}

std::string Tamed(std::string_view part) {
    std::string tamed = UpperCase(Unpadded(part));
    std::ranges::replace_if(
        tamed, [](char c) { return !IsFatName({c}); }, '_');
    return tamed;
}

// The stem is cut so that the number still fits into eight characters: "DOCUMENT" with number 12
// becomes DOCUM~12. The extension is kept apart from the number.
std::string Alias(std::string_view field, size_t number) {
    const std::string suffix = '~' + std::to_string(number);
    const std::string extension = Tamed(field.substr(STEM_SIZE));
    const std::string stem = Tamed(field.substr(0, STEM_SIZE - std::min(suffix.size(), STEM_SIZE))) + suffix;
    return extension.empty() ? stem : stem + '.' + extension;
}

// Every directory is counted once, however many ways lead into it.
void CountOwners(FatDisk& disk, int cluster, std::vector<int>& owners) {
    FatDirectory directory(disk);
    if (Failed(directory.Load(cluster))) return;
    for (const FatDirectory::Item& item : directory.Items()) {
        const auto chain = disk.Fat().Follow(item.entry.cluster);
        if (!chain) continue;
        // A directory without clusters of its own would be the root again.
        const bool entered = item.entry.IsDirectory() && !chain->empty() && owners[chain->front()] == 0;
        if (item.entry.IsDirectory() && !entered) continue;
        // The clusters are counted before the descent, so a directory that leads back to one above
        // it finds that one taken and does not enter it again.
        for (const int owned : *chain) ++owners[owned];
        if (entered) CountOwners(disk, item.entry.cluster, owners);
    }
}

}  // namespace

// The owners are counted at the first question and kept in the disk object for later ones. If one
// file runs through 5, 6, 7 and another through 9, 6, 7, clusters 6 and 7 have two owners, and
// both chains are cross-linked.
bool IsCrossLinked(FatDisk& disk, const Chain& chain) {
    std::vector<int>& owners = disk.Owners();
    if (owners.empty()) {
        owners.resize(FIRST_CLUSTER + disk.Layout().ClusterCount());
        CountOwners(disk, 0, owners);
    }
    return std::ranges::any_of(chain, [&](int cluster) { return owners[cluster] > 1; });
}

// Characters from 0x80 to 0xFE are replaced by a harmless one before the check; 0xFF is left for
// IsShortName to judge.
bool IsFatName(std::string name) {
    std::ranges::replace_if(
        name, [](unsigned char c) { return c >= 0x80 && c < 0xFF; }, '_');
    return IsShortName(name);
}

IoResult FatDirectory::Open(std::span<const std::string> path) {
    IoResult result = Load(0);
    for (const std::string& name : path) {
        if (!Failed(result)) result = Enter(name);
    }
    return result;
}

// The match is exact, so the name must be in upper case, as Locate makes it. The pointer leads
// into the items and is lost with the next Load.
const FatDirectory::Item* FatDirectory::Find(std::string_view name) const {
    const auto found = std::ranges::find(items_, name, &Item::name);
    return found == items_.end() ? nullptr : &*found;
}

std::string FatDirectory::Label() const {
    const auto found = std::ranges::find_if(slots_, IsLabel);
    return found == slots_.end() ? "" : Unpadded(found->field);
}

std::optional<size_t> FatDirectory::TakeFreeSlot() {
    // The slots end before the end mark, so when no deleted one is found this is the slot of the
    // mark itself, or SlotCount() when the directory is full. The slots are not updated here: a
    // second call before a reload would return the same one.
    const size_t slot = std::ranges::find_if(slots_, &FatEntry::IsFree) - slots_.begin();
    if (slot == SlotCount()) {
        if (chain_.empty() || !disk_.Fat().Extend(chain_, 1)) return std::nullopt;
        // The new cluster is cleared so that its old contents do not read as entries. The longer
        // chain is so far only in the table in memory; the caller has to write the table as well.
        disk_.Write(Chain{chain_.back()}, "");
    } else if (slot == slots_.size() && slot + 1 < SlotCount()) {
        // Anything may lie beyond the mark of the end, so the mark moves on.
        disk_.Write(OffsetOf(slot + 1), {END_OF_DIRECTORY});
    }
    return slot;
}

void FatDirectory::Put(size_t slot, const FatEntry& entry) { disk_.Write(OffsetOf(slot), entry.Bytes()); }

// The parts of a long name lie directly before their entry, so the walk goes back until it meets
// something else.
void FatDirectory::RemoveLongName(size_t slot) {
    while (slot > 0 && slots_[--slot].IsPartOfLongName()) disk_.Write(OffsetOf(slot), {DELETED_ENTRY});
}

void FatDirectory::Remove(size_t slot) {
    RemoveLongName(slot);
    disk_.Write(OffsetOf(slot), {DELETED_ENTRY});
}

// This is called on the directory that has moved, with the cluster of its new parent, or 0 for the
// root. Enter compares that value. The slot must exist, which holds after Enter has let a caller
// in.
void FatDirectory::SetParent(int cluster) {
    slots_[PARENT_SLOT].cluster = cluster;
    Put(PARENT_SLOT, slots_[PARENT_SLOT]);
}

std::string FatDirectory::EmptySubdirectory(FatEntry entry) const {
    entry.field = ".";
    const std::string itself = entry.Bytes();
    entry.field = "..";
    // The copy still held the new directory's own cluster for "."; now it gets this directory's,
    // which is 0 when this is the root.
    entry.cluster = Cluster();
    return itself + entry.Bytes();
}

IoResult FatDirectory::Load(int cluster) {
    const auto chain = disk_.Fat().Follow(cluster);
    if (!chain) return DAMAGED_DISK;
    chain_ = *chain;
    std::string bytes;
    // The root has no chain; it lies at a fixed place and has a fixed number of entries.
    const IoResult result =
        chain_.empty() ? disk_.Read(OffsetOf(0), SlotCount() * ENTRY_SIZE, bytes) : disk_.Read(chain_, bytes);
    if (Failed(result)) return result;

    slots_.clear();
    for (size_t at = 0; at < bytes.size() && bytes[at] != END_OF_DIRECTORY; at += ENTRY_SIZE) {
        slots_.push_back(FatEntry::FromBytes(std::string_view(bytes).substr(at, ENTRY_SIZE)));
    }
    // A chain that runs on into somebody's file would be read as thousands of entries; but no entry of a
    // directory can hold more than the whole disk.
    const FatLayout& layout = disk_.Layout();
    const int64_t capacity = int64_t{layout.ClusterCount()} * layout.ClusterSize();
    const auto impossible = [&](const FatEntry& entry) {
        return !entry.IsFree() && !entry.IsPartOfLongName() && entry.size > capacity;
    };
    if (std::ranges::any_of(slots_, impossible)) return DAMAGED_DISK;
    NameItems();
    return IoResult::Ok;
}

// There must be only one way into each directory, or a walk over the tree might never end.
IoResult FatDirectory::Enter(std::string_view name) {
    const Item* item = Find(name);
    if (!item || !item->entry.IsDirectory()) return IoResult::PathNotFound;
    // Both clusters are taken now, as Load replaces the chain and the items that `item` points
    // into.
    const int parent = Cluster();
    const int cluster = item->entry.cluster;
    const auto leadsThere = [&](const Item& other) { return other.entry.cluster == cluster; };
    // Cluster 0 would lead back to the root, and two entries with one cluster would be two ways
    // into one directory.
    if (cluster == 0 || std::ranges::count_if(items_, leadsThere) > 1) return DAMAGED_DISK;

    if (const IoResult result = Load(cluster); Failed(result)) return result;
    if (IsCrossLinked(disk_, chain_)) return DAMAGED_DISK;
    // The ".." entry can name just one parent, so a directory entered from elsewhere is refused.
    const bool knowsParent = slots_.size() > PARENT_SLOT && slots_[PARENT_SLOT].Name() == ".." &&
                             slots_[PARENT_SLOT].cluster == parent;
    return knowsParent ? IoResult::Ok : DAMAGED_DISK;
}

void FatDirectory::NameItems() {
    items_.clear();
    // Usable names are taken in a first pass, so that an alias cannot take one from a later entry.
    // Of two equal names the earlier entry keeps it.
    std::set<std::string> taken;
    for (size_t slot = 0; slot < slots_.size(); ++slot) {
        if (!IsListed(slots_[slot])) continue;
        const std::string name = UpperCase(slots_[slot].Name());
        items_.push_back({IsFatName(name) && taken.insert(name).second ? name : "", slots_[slot], slot});
    }
    // An alias comes from the slot, so that it does not pass to a neighbour when a file is deleted.
    for (Item& item : items_) {
        // Adding the number of slots keeps the numbers of different slots apart: with 224 slots,
        // slot 12 tries 12, 236, 460.
        for (size_t number = item.slot; item.name.empty(); number += SlotCount()) {
            const std::string alias = Alias(item.entry.field, number);
            if (taken.insert(alias).second) item.name = alias;
        }
    }
}

size_t FatDirectory::SlotCount() const {
    return chain_.empty() ? disk_.Layout().rootEntries
                          : chain_.size() * disk_.Layout().ClusterSize() / ENTRY_SIZE;
}

int64_t FatDirectory::OffsetOf(size_t slot) const {
    const FatLayout& layout = disk_.Layout();
    const int64_t at = static_cast<int64_t>(slot) * ENTRY_SIZE;
    if (chain_.empty()) return int64_t{layout.RootSector()} * pc::SECTOR_SIZE + at;
    // With clusters of 512 bytes, slot 20 begins at byte 640, which is byte 128 of the second
    // cluster in the chain.
    return disk_.OffsetOf(chain_[at / layout.ClusterSize()]) + at % layout.ClusterSize();
}

}  // namespace dos
