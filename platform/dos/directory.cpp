/*
 * Carries out directory operations on DOS paths by locating each path and handing its names to the
 * volume found there. Results pass through Record, and a path without a volume gives PathNotFound.
 * Listings share two pieces of state: the request that may stop them, and the flags of the listing
 * under way, which ListingGoesOn updates and List reads afterwards. The comparisons at the end
 * look at DOS names first and then ask the host, since one file can be reached by several paths.
 */
#include "platform/dos/directory.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/base/names.h"
#include "platform/dos/drives.h"
#include "platform/dos/host_paths.h"
#include "platform/pc/machine.h"

namespace dos {
namespace {

// Runs `action` with the volume and the names on it; without a volume the action is not called.
template <typename Action>
IoResult OnVolume(std::string_view path, Action action) {
    const Location place = Locate(path);
    return Record(place.volume ? action(*place.volume, place.names) : IoResult::PathNotFound);
}

std::function<bool()> StopRequest;

// The listing under way, if it may be stopped.
struct ListingUnderWay {
    bool stoppable = false;
    bool stopped = false;
};
ListingUnderWay Current;

Listing List(std::string_view directory, const EntryFilter& wanted, Listed listed, Reading reading) {
    // A walk over a large tree still shows its progress and can be stopped with Ctrl-Break.
    pc::Poll();
    // The outer flags are put aside and restored at the end, so a listing started during another
    // neither stops it nor inherits its stop.
    const ListingUnderWay outer = std::exchange(Current, {.stoppable = reading == Reading::Stoppable});
    Listing listing;
    listing.result = OnVolume(directory, [&](Volume& volume, const VolumePath& names) {
        return volume.List(names, wanted, listed, listing.entries);
    });
    // A stopped listing gives up its partial entries and whatever error the volume returned. Only
    // `stopped` tells it from an empty directory.
    if (Current.stopped) {
        listing.entries.clear();
        listing.result = Record(IoResult::Ok);
        listing.stopped = true;
    }
    Current = outer;
    return listing;
}

}  // namespace

bool ListingGoesOn() {
    pc::Poll();
    // The request is asked only for a stoppable listing, and not again once it has said yes, so a
    // stop stays in force until List restores the outer flags.
    if (Current.stoppable && !Current.stopped && StopRequest) Current.stopped = StopRequest();
    return !Current.stopped;
}

bool ListingStopped() { return Current.stopped; }

void StopListingsWhen(std::function<bool()> stop) { StopRequest = std::move(stop); }

Listing Search(std::string_view pattern, Listed listed, Reading reading) {
    // Only the last part of the path acts as a pattern; the directory in front of it is taken as
    // it stands.
    const PathParts parts = SplitPath(pattern);
    const std::string mask = parts.FileName();
    return List(
        parts.directory, [&](std::string_view name, bool) { return MatchesPattern(name, mask); }, listed,
        reading);
}

Listing Subdirectories(std::string_view directory, Reading reading) {
    Listing listing = List(
        directory, [](std::string_view, bool mayBeDirectory) { return mayBeDirectory; }, Listed::Fully,
        reading);
    // The filter above sees only that a name may be a directory. The attributes are known once the
    // entry is filled in, so files and hidden or system directories are dropped here.
    std::erase_if(listing.entries, [](const FileInfo& entry) {
        return !entry.IsDirectory() || entry.attributes & (ATTR_HIDDEN | ATTR_SYSTEM);
    });
    return listing;
}

std::optional<FileInfo> Describe(std::string_view path) { return Describe(Locate(path)); }

std::optional<FileInfo> Describe(const Location& place) {
    FileInfo info;
    const IoResult result =
        Record(place.volume ? place.volume->Describe(place.names, info) : IoResult::PathNotFound);
    return Failed(result) ? std::nullopt : std::optional(std::move(info));
}

std::optional<FileInfo> DescribeListed(std::string_view path) {
    FileInfo info;
    const IoResult result = OnVolume(
        path, [&](Volume& volume, const VolumePath& names) { return volume.DescribeListed(names, info); });
    return Failed(result) ? std::nullopt : std::optional(std::move(info));
}

IoResult SetAttributes(std::string_view path, Attributes attributes) {
    return OnVolume(path, [&](Volume& volume, const VolumePath& names) {
        return volume.SetAttributes(names, attributes);
    });
}

IoResult Erase(std::string_view path) { return OnVolume(path, std::mem_fn(&Volume::Erase)); }

IoResult Rename(std::string_view from, std::string_view to, Overwrite overwrite) {
    const Location target = Locate(to);
    return OnVolume(from, [&](Volume& volume, const VolumePath& names) {
        // Volumes are compared by address. A target on another volume, or on none, gives
        // NotSameDevice and nothing is renamed.
        return &volume == target.volume ? volume.Rename(names, target.names, overwrite)
                                        : IoResult::NotSameDevice;
    });
}

IoResult MakeDirectory(std::string_view path) { return OnVolume(path, std::mem_fn(&Volume::MakeDirectory)); }

IoResult RemoveDirectory(std::string_view path) {
    return OnVolume(path, std::mem_fn(&Volume::RemoveDirectory));
}

HeldDirectory::HeldDirectory(std::string_view path, host::Links links) {
    const Location place = Locate(path);
    if (place.volume) hold_ = place.volume->Hold(place.names, links);
}

// Holds the directory that the destination lies in, not the destination, which need not exist yet.
HeldDestination::HeldDestination(std::string_view path)
    : directory_(WithoutBackslash(SplitPath(path).directory), host::Links::Follow) {}

// The root, with its empty path, is held without being looked up. Elsewhere a link to a directory
// is judged by IsDirectory when links are followed and by IsSubtree when they are not. Null means
// that there is nothing to hold.
std::unique_ptr<DirectoryHold> Volume::Hold(const VolumePath& path, host::Links links) {
    FileInfo info;
    const bool isTree =
        path.empty() || (!Failed(Describe(path, info)) &&
                         (links == host::Links::Follow ? info.IsDirectory() : info.IsSubtree()));
    return isTree ? std::make_unique<DirectoryHold>() : nullptr;
}

bool SameFile(std::string_view first, std::string_view second) {
    const Location here = Locate(first), there = Locate(second);
    if (SameDisk(here.drive, there.drive) && here.names == there.names) return true;
    const auto one = HostPathOf(first);
    const auto other = HostPathOf(second);
    // Catches a file reached by two different paths, such as one under C that can also be reached
    // through D when D is the host's root. Both paths must lie on the host.
    return one && other && host::SameFile(*one, *other);
}

bool LiesWithin(std::string_view path, std::string_view directory) {
    const Location inside = Locate(path), outside = Locate(directory);
    // The names of the directory must begin those of the path: A, B, C lies within A, B, and a
    // directory lies within itself. The sizes are compared first because first() may not ask for
    // more names than there are.
    if (SameDisk(inside.drive, outside.drive) && inside.names.size() >= outside.names.size() &&
        std::ranges::equal(outside.names, std::span(inside.names).first(outside.names.size()))) {
        return true;
    }
    const auto inner = HostPathOf(path);
    const auto outer = HostPathOf(directory);
    return inner && outer && host::LiesWithin(*inner, *outer);
}

bool HasLongName(std::string_view path) {
    const Location place = Locate(path);
    if (!place.volume || place.names.empty()) return false;
    // On the host, a name is long when it differs from its DOS name by more than case: Readme.txt,
    // known as README.TXT, is not long. Other volumes answer for themselves.
    if (const auto onHost = place.volume->HostPath(place.names)) {
        return UpperCase(host::LastName(*onHost)) != place.names.back();
    }
    return place.volume->HasLongName(place.names);
}

}  // namespace dos
