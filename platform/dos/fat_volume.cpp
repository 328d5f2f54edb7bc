/*
 * Carries out file operations on a FAT12 diskette, working on a FatDisk that is opened for the
 * call. OnPlace, OnEntry and OnDirectory open the disk, follow the path and run an action on what
 * they find; an action that changes the disk ends in Commit. Where there is room, new clusters are
 * filled before the entry that names them is put in place, and old ones are released after the
 * entry that led to them is gone. Reading yields a copy in memory, while writing gathers in a sink
 * that returns to the disk to store the whole file.
 */
#include "platform/dos/fat_volume.h"

#include <algorithm>
#include <utility>

#include "platform/dos/byte_reader.h"
#include "platform/dos/fat_directory.h"

namespace dos {
namespace {

using pc::DiskAccess;

// The attributes a caller may set or clear. The directory and volume label bits are left out,
// because they say what kind of entry it is.
constexpr Attributes CHANGEABLE = ATTR_READ_ONLY | ATTR_HIDDEN | ATTR_SYSTEM | ATTR_ARCHIVE;

// Where a path leads on a disk: its directory, and its entry if there is one.
struct Place {
    explicit Place(FatDisk& onDisk) : disk(onDisk), directory(onDisk) {}

    // For a name that may be free.
    IoResult Locate(const VolumePath& path) {
        // An empty path is the root directory, which has no entry that could be found, replaced or
        // removed.
        if (path.empty()) return IoResult::AccessDenied;
        const IoResult result = directory.Open(std::span(path).first(path.size() - 1));
        if (Failed(result)) return result;
        item = directory.Find(path.back());
        // A name that is already stored is accepted as it is; a free one has to be valid, since
        // the caller may be about to create it.
        return item || IsFatName(path.back()) ? IoResult::Ok : IoResult::PathNotFound;
    }

    // The clusters of the entry; none for a free name, and nothing when they are damaged.
    std::optional<Chain> Clusters() const { return disk.Fat().Follow(item ? item->entry.cluster : 0); }
    // The same, when they may be freed: nothing when they are shared with another entry.
    std::optional<Chain> OwnClusters() const {
        auto chain = Clusters();
        if (chain && IsCrossLinked(disk, *chain)) chain.reset();
        return chain;
    }
    std::optional<size_t> TakeSlot() { return item ? item->slot : directory.TakeFreeSlot(); }
    bool HoldsDirectory() const { return item && item->entry.IsDirectory(); }

    FatDisk& disk;
    FatDirectory directory;
    const FatDirectory::Item* item = nullptr;
};

// `disk` lives just for this call and is not committed here: an action that makes changes has to
// call Commit itself and return its result. The disk must be open before Locate can read
// directories.
template <typename Action>
IoResult OnPlace(int drive, DiskAccess access, const VolumePath& path, Action action) {
    FatDisk disk;
    Place place(disk);
    IoResult result = disk.Open(drive, access);
    if (!Failed(result)) result = place.Locate(path);
    return Failed(result) ? result : action(place);
}

template <typename Action>
IoResult OnEntry(int drive, DiskAccess access, const VolumePath& path, Action action) {
    return OnPlace(drive, access, path,
                   [&](Place& place) { return place.item ? action(place) : IoResult::FileNotFound; });
}

template <typename Action>
IoResult OnDirectory(int drive, const VolumePath& path, Action action) {
    FatDisk disk;
    FatDirectory directory(disk);
    IoResult result = disk.Open(drive, DiskAccess::Read);
    if (!Failed(result)) result = directory.Open(path);
    if (!Failed(result)) action(directory);
    return result;
}

FileInfo InfoOf(const FatDirectory::Item& item) {
    const FatEntry& entry = item.entry;
    return {item.name, static_cast<Attributes>(entry.attributes & (CHANGEABLE | ATTR_DIRECTORY)),
            entry.IsDirectory() ? 0 : entry.size, entry.time};
}

FatEntry NewEntry(std::string_view name, Attributes attributes) {
    FatEntry entry{.attributes = attributes, .time = PackTime(GetDateTime())};
    entry.SetName(name);
    return entry;
}

// The chain is followed before anything changes, so a damaged or shared one leaves the disk as it
// was. The entry goes before its clusters, so that at no step does it name clusters that are
// already free.
IoResult RemoveEntry(Place& place) {
    const auto clusters = place.OwnClusters();
    if (!clusters) return DAMAGED_DISK;
    place.directory.Remove(place.item->slot);
    place.disk.Fat().Release(*clusters);
    place.disk.WriteFat();
    return place.disk.Commit();
}

// The whole file is taken at once, so that it is not affected by what happens to the disk afterwards.
class FatSource final : public FileSource {
public:
    FatSource(int drive, VolumePath path, std::string contents, FileDetails details)
        : drive_(drive),
          path_(std::move(path)),
          contents_(std::move(contents)),
          details_(std::move(details)) {}

    IoResult ReadAt(int64_t offset, std::span<char> buffer, size_t& count) override {
        count = ByteReader(contents_).Bytes(offset, std::ssize(buffer)).copy(buffer.data(), buffer.size());
        return IoResult::Ok;
    }

    IoResult Size(int64_t& size) override {
        size = std::ssize(contents_);
        return IoResult::Ok;
    }

    IoResult Details(FileDetails& details) override {
        details = details_;
        return IoResult::Ok;
    }

    // Another program may have rewritten the file, or another diskette may be in the drive.
    bool Changed() override {
        std::unique_ptr<FileSource> now;
        if (Failed(FatVolume(drive_).Open(path_, host::Links::Keep, now))) return true;
        // The cast holds because FatVolume::Open creates no other kind of source. A change of
        // attributes alone does not count as a change of the file.
        const auto* fresh = static_cast<FatSource*>(now.get());
        return fresh->contents_ != contents_ || fresh->details_.time != details_.time;
    }

private:
    int drive_;
    VolumePath path_;
    std::string contents_;
    FileDetails details_;
};

// The file stays in memory until it is committed.
class FatSink final : public FileSink {
public:
    FatSink(int drive, VolumePath path, CreateMode mode, const FileDetails* model)
        : drive_(drive), path_(std::move(path)), mode_(mode) {
        // A diskette has no access to keep.
        if (model && mode != CreateMode::Save) model_ = *model;
    }

    // Finds out what would be refused before any bytes arrive. The slot and clusters noted here
    // belong to a disk object that ends with the call, so Commit claims them again.
    IoResult Begin() {
        return OnPlace(drive_, DiskAccess::Write, path_, [&](Place& place) {
            if (const IoResult result = Claim(place); Failed(result)) return result;
            disk_ = place.disk.Identity();
            // Old clusters count as room because Store may fall back on them: ten free clusters
            // and three old ones of 1,024 bytes give 13,312 bytes. Claim must come first, as it
            // fills in oldClusters_.
            const int64_t clusters =
                place.disk.Fat().Count(FatTable::FREE_CLUSTER) + std::ssize(oldClusters_);
            room_ = clusters * place.disk.Layout().ClusterSize();
            return IoResult::Ok;
        });
    }

    IoResult Write(std::string_view bytes) override {
        if (std::ssize(contents_) + std::ssize(bytes) > room_) return IoResult::DiskFull;
        contents_ += bytes;
        return IoResult::Ok;
    }

    // The disk is read anew, since it was not held open after Begin. EntryFor has to run before
    // Store: it takes the size from contents_, which Store gives away.
    IoResult Commit(std::optional<Attributes> attributes, Durability durability) override {
        return OnPlace(drive_, DiskAccess::Write, path_, [&](Place& place) {
            // Nobody has agreed to overwrite anything on another diskette.
            IoResult result = place.disk.Identity() == disk_ ? Claim(place) : IoResult::DriveNotReady;
            if (!Failed(result)) result = Store(place, EntryFor(place, attributes));
            return Failed(result) ? result : place.disk.Commit(durability);
        });
    }

private:
    // Replace overwrites even a read-only file, Save and Collect only a writable one, and other
    // modes no existing file. A directory is refused in every mode. For a free name the chain is
    // empty, and so is oldClusters_.
    IoResult Claim(Place& place) {
        if (place.item) {
            const bool writable = !(place.item->entry.attributes & ATTR_READ_ONLY);
            const bool mayReplace = mode_ == CreateMode::Replace ||
                                    ((mode_ == CreateMode::Save || mode_ == CreateMode::Collect) && writable);
            if (!mayReplace || place.HoldsDirectory()) return IoResult::AccessDenied;
        }
        const auto clusters = place.OwnClusters();
        if (!clusters) return DAMAGED_DISK;
        const auto slot = place.TakeSlot();
        if (!slot) return IoResult::DiskFull;
        oldClusters_ = *clusters;
        slot_ = *slot;
        return IoResult::Ok;
    }

    // An old entry is the starting point, so its stored name and reserved bytes survive.
    // Attributes given to Commit win over the model's, and those over the default: saving over a
    // hidden file gives 0x02 | 0x20 = 0x22, while Replace gives 0x20.
    FatEntry EntryFor(const Place& place, std::optional<Attributes> attributes) const {
        FatEntry entry = place.item ? place.item->entry : NewEntry(path_.back(), 0);
        const Attributes kept = mode_ == CreateMode::Save ? entry.attributes : 0;
        entry.attributes =
            attributes.value_or(model_ ? model_->attributes : kept | ATTR_ARCHIVE) & CHANGEABLE;
        entry.time = model_ ? model_->time : PackTime(GetDateTime());
        entry.size = contents_.size();
        return entry;
    }

    IoResult Store(Place& place, FatEntry entry) {
        FatDisk& disk = place.disk;
        const int64_t count = disk.ClustersFor(entry.size);
        Chain clusters;
        // The old file's clusters are used only where there is no room beside it.
        if (!disk.Fat().Extend(clusters, count)) {
            // Emptying oldClusters_ here keeps the end of the function from releasing the same
            // clusters again, when they may already hold the new contents.
            disk.Fat().Release(std::exchange(oldClusters_, {}));
            if (!disk.Fat().Extend(clusters, count)) return IoResult::DiskFull;
        }
        entry.cluster = clusters.empty() ? 0 : clusters.front();
        disk.Write(clusters, std::move(contents_));
        disk.WriteFat();
        // An old file is never given up for one that a power failure could still empty.
        if (place.item) disk.Barrier();
        place.directory.Put(slot_, entry);
        if (!oldClusters_.empty()) {
            disk.Fat().Release(oldClusters_);
            disk.WriteFat();
        }
        return IoResult::Ok;
    }

    int drive_;
    VolumePath path_;
    CreateMode mode_;
    std::optional<FileDetails> model_;
    host::FileIdentity disk_;
    int64_t room_ = 0;
    std::string contents_;
    Chain oldClusters_;
    size_t slot_ = 0;
};

IoResult MoveEntry(Place& source, Place& target, const VolumePath& from, std::string_view newName) {
    FatDisk& disk = source.disk;
    const auto replaced = target.OwnClusters();
    if (!replaced) return DAMAGED_DISK;
    FatEntry entry = source.item->entry;
    entry.SetName(newName);
    // The long name of a file that is replaced goes with the short one as it is stored.
    if (target.item) entry.field = target.item->entry.field;

    // A plain rename rewrites the entry in its own slot, which needs no free one and so works in a
    // full directory. The long name is removed because it still spells the old name.
    if (!target.item && source.directory.Cluster() == target.directory.Cluster()) {
        source.directory.RemoveLongName(source.item->slot);
        source.directory.Put(source.item->slot, entry);
        return disk.Commit();
    }
    // A directory has to be opened while `from` still leads to it; its parent is changed below,
    // once the new entry is in place.
    FatDirectory moved(disk);
    if (const IoResult result = entry.IsDirectory() ? moved.Open(from) : IoResult::Ok; Failed(result)) {
        return result;
    }
    const auto slot = target.TakeSlot();
    if (!slot) return IoResult::DiskFull;
    disk.WriteFat();
    target.directory.Put(*slot, entry);
    if (entry.IsDirectory()) moved.SetParent(target.directory.Cluster());
    // The old entry is removed after the new one is put, so there is a name for the file at each
    // step. The replaced clusters are released last, when their entry has been overwritten.
    source.directory.Remove(source.item->slot);
    disk.Fat().Release(*replaced);
    disk.WriteFat();
    return disk.Commit();
}

}  // namespace

std::string FatVolume::Label() {
    std::string label;
    OnDirectory(drive_, {}, [&](const FatDirectory& root) { label = root.Label(); });
    return label;
}

IoResult FatVolume::FreeSpace(const VolumePath&, int64_t& bytes) {
    FatDisk disk;
    const IoResult result = disk.Open(drive_, DiskAccess::Read);
    bytes = int64_t{disk.Fat().Count(FatTable::FREE_CLUSTER)} * disk.Layout().ClusterSize();
    return result;
}

IoResult FatVolume::List(const VolumePath& directory, const EntryFilter& wanted, Listed,
                         std::vector<FileInfo>& entries) {
    return OnDirectory(drive_, directory, [&](const FatDirectory& found) {
        for (const FatDirectory::Item& item : found.Items()) {
            if (wanted(item.name, item.entry.IsDirectory())) entries.push_back(InfoOf(item));
        }
    });
}

IoResult FatVolume::Describe(const VolumePath& path, FileInfo& info) {
    // The root has no entry to describe, so it is shown as a bare directory; opening the disk only
    // tells whether one can be read.
    if (path.empty()) {
        info = {.attributes = ATTR_DIRECTORY};
        return FatDisk().Open(drive_, DiskAccess::Read);
    }
    return OnEntry(drive_, DiskAccess::Read, path, [&](Place& place) {
        info = InfoOf(*place.item);
        return IoResult::Ok;
    });
}

IoResult FatVolume::Open(const VolumePath& path, host::Links, std::unique_ptr<FileSource>& source) {
    return OnEntry(drive_, DiskAccess::Read, path, [&](Place& place) {
        if (place.HoldsDirectory()) return IoResult::AccessDenied;
        const FileInfo info = InfoOf(*place.item);
        const auto clusters = place.Clusters();
        // A chain shorter than the size calls for is damage; a longer one is not, as the excess is
        // cut off below. A file of 1,500 bytes needs two clusters of 1,024, and the last 548 of
        // their 2,048 bytes are dropped. Clusters shared with another entry do not prevent
        // reading.
        if (!clusters || std::ssize(*clusters) < place.disk.ClustersFor(info.size)) return DAMAGED_DISK;
        std::string contents;
        if (const IoResult result = place.disk.Read(*clusters, contents); Failed(result)) return result;
        contents.resize(info.size);
        source = std::make_unique<FatSource>(drive_, path, std::move(contents),
                                             FileDetails{info.attributes, info.time});
        return IoResult::Ok;
    });
}

IoResult FatVolume::Create(const VolumePath& path, CreateMode mode, const FileDetails* model,
                           std::unique_ptr<FileSink>& sink) {
    auto created = std::make_unique<FatSink>(drive_, path, mode, model);
    const IoResult result = created->Begin();
    if (!Failed(result)) sink = std::move(created);
    return result;
}

IoResult FatVolume::SetAttributes(const VolumePath& path, Attributes attributes) {
    return OnEntry(drive_, DiskAccess::Write, path, [&](Place& place) {
        FatEntry entry = place.item->entry;
        // Keeps the bits that are not the caller's to change: a directory with 0x11 that is given
        // 0x22 ends up with 0x32.
        entry.attributes = (entry.attributes & ~CHANGEABLE) | (attributes & CHANGEABLE);
        place.directory.Put(place.item->slot, entry);
        return place.disk.Commit();
    });
}

IoResult FatVolume::Erase(const VolumePath& path) {
    return OnEntry(drive_, DiskAccess::Write, path, [](Place& place) {
        return place.HoldsDirectory() ? IoResult::AccessDenied : RemoveEntry(place);
    });
}

IoResult FatVolume::Rename(const VolumePath& from, const VolumePath& to, Overwrite overwrite) {
    return OnEntry(drive_, DiskAccess::Write, from, [&](Place& source) {
        Place target(source.disk);
        if (const IoResult result = target.Locate(to); Failed(result)) return result;
        const bool mayReplace =
            overwrite == Overwrite::Allowed && !source.HoldsDirectory() && !target.HoldsDirectory();
        // True when the whole of `from` is the beginning of `to`: moving A\B to A\B\C would cut
        // the directory off from the root. A rename to the very same path is caught as well.
        const bool intoItself = std::ranges::mismatch(from, to).in1 == from.end();
        if ((target.item && !mayReplace) || intoItself) return IoResult::AccessDenied;
        return MoveEntry(source, target, from, to.back());
    });
}

IoResult FatVolume::MakeDirectory(const VolumePath& path) {
    return OnPlace(drive_, DiskAccess::Write, path, [&](Place& place) {
        if (place.item) return IoResult::AccessDenied;
        Chain clusters;
        const auto slot = place.TakeSlot();
        if (!slot || !place.disk.Fat().Extend(clusters, 1)) return IoResult::DiskFull;
        FatEntry entry = NewEntry(path.back(), ATTR_DIRECTORY);
        entry.cluster = clusters.front();
        // The directory's cluster and the table are written before the entry, so that the entry
        // does not lead to a cluster that is still unprepared.
        place.disk.Write(clusters, place.directory.EmptySubdirectory(entry));
        place.disk.WriteFat();
        place.directory.Put(*slot, entry);
        return place.disk.Commit();
    });
}

IoResult FatVolume::RemoveDirectory(const VolumePath& path) {
    return OnEntry(drive_, DiskAccess::Write, path, [&](Place& place) {
        // `place` stands in the parent directory, so the contents have to be looked at through a
        // second FatDirectory, opened on the path itself.
        FatDirectory inside(place.disk);
        if (const IoResult result = inside.Open(path); Failed(result)) return result;
        return inside.Items().empty() ? RemoveEntry(place) : IoResult::AccessDenied;
    });
}

bool FatVolume::HasLongName(const VolumePath& path) {
    bool found = false;
    // A failure is not told apart from the lack of a long name: both give false.
    OnEntry(drive_, DiskAccess::Read, path, [&](Place& place) {
        found = place.directory.HasLongName(place.item->slot);
        return IoResult::Ok;
    });
    return found;
}

std::optional<host::FileIdentity> FatVolume::Medium() const { return pc::DisketteIdentity(drive_); }

bool FatVolume::HoldsSameDiskAs(const Volume& other) const {
    // Null for another kind of volume, which therefore never counts as holding the same disk.
    const auto* diskette = dynamic_cast<const FatVolume*>(&other);
    return diskette && pc::SameDiskette(drive_, diskette->drive_);
}

}  // namespace dos
