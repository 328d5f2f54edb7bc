#include "platform/dos/host_volume.h"

#include <algorithm>
#include <tuple>

#include "platform/base/names.h"
#include "platform/dos/host_attributes.h"
#include "platform/dos/host_names.h"
#include "platform/dos/host_streams.h"

namespace dos {
namespace {

IoResult DescribeHostFile(const std::string& hostPath, FileInfo& info, Listed listed = Listed::Fully) {
    host::FileStatus status;
    if (const IoResult result = host::GetStatus(hostPath, host::Links::Keep, status); Failed(result)) {
        return result;
    }
    info.attributes = listed == Listed::Fully ? HostAttributes(hostPath, status) : StatusAttributes(status);
    info.isLink = status.kind == host::FileKind::Link;
    info.isSpecial = status.kind == host::FileKind::Special;
    // A link that leads nowhere stays an empty file.
    if (host::FileStatus target;
        info.isLink && !Failed(host::GetStatus(hostPath, host::Links::Follow, target))) {
        status = target;
    }
    if (status.kind == host::FileKind::Directory) info.attributes |= ATTR_DIRECTORY;
    info.size = status.kind == host::FileKind::Regular ? status.size : 0;
    info.time = PackTime(host::ToLocalTime(status.modified));
    return IoResult::Ok;
}

}  // namespace

class HostVolume::HostHold final : public DirectoryHold {
public:
    HostHold(HostVolume& volume, Held entry) : volume_(volume), entry_(std::move(entry)) {}
    ~HostHold() override { std::erase(volume_.held_, &entry_); }

    IoResult Open(host::Links links) {
        const IoResult result = directory_.Open(entry_.hostPath, links);
        if (!Failed(result)) volume_.held_.push_back(&entry_);
        return result;
    }

    std::optional<host::FileIdentity> Identity() const override { return directory_.Identity(); }

private:
    HostVolume& volume_;
    const Held entry_;
    host::HeldDirectory directory_;
};

IoResult HostVolume::FreeSpace(const VolumePath& directory, int64_t& bytes) {
    // Other file systems may be mounted below the root, so ask as close to the directory as there is one.
    std::string hostPath = HostPath(directory).value_or(root_);
    for (;; hostPath = host::ParentPath(hostPath)) {
        const IoResult result = host::GetFreeSpace(hostPath, bytes);
        if (!Failed(result) || hostPath == root_ || host::IsDirectory(hostPath)) return result;
    }
}

IoResult HostVolume::List(const VolumePath& directory, const EntryFilter& wanted, Listed listed,
                          std::vector<FileInfo>& entries) {
    const auto hostDirectory = HostPath(directory);
    if (!hostDirectory) return IoResult::PathNotFound;
    std::vector<NameTable::Entry> named;
    if (const IoResult result = NameTable::Of(*hostDirectory).Scan(named); Failed(result)) {
        return result == IoResult::FileNotFound ? IoResult::PathNotFound : result;
    }
    if (ListingStopped()) return IoResult::Ok;

    // By the host names, as the user knows them, ignoring case: an 8.3 name is its own upper case. Twins,
    // which spell one key, go by their host names, not the order they were read in, as the first to be copied
    // takes the name that both spell. The keys stay in place, as room for all of them is reserved, and the
    // sort moves only views of them.
    std::vector<std::string> keys;
    keys.reserve(named.size());
    std::vector<std::pair<std::string_view, NameTable::Entry*>> byName;
    byName.reserve(named.size());
    ListingPace pace;
    for (NameTable::Entry& entry : named) {
        if (!pace.GoesOn()) return IoResult::Ok;
        byName.emplace_back(keys.emplace_back(UpperCase(entry.onHost.name)), &entry);
    }
    std::ranges::sort(byName, {},
                      [](const auto& item) { return std::tie(item.first, item.second->onHost.name); });
    // Sorting a large directory takes about as long as a piece of it.
    if (byName.size() > ListingPace::ENTRIES_PER_PIECE && !ListingGoesOn()) return IoResult::Ok;
    IoResult outcome = IoResult::Ok;
    entries.reserve(named.size());
    // Each entry is then examined in the directory that was opened, without looking its path up again. A
    // directory that cannot be held, as one reached by a link, is examined by the paths all the same.
    host::HeldDirectory held;
    held.Open(*hostDirectory);
    // One path serves every entry, with each name in turn after the directory's.
    std::string hostPath = host::JoinPath(*hostDirectory, "");
    const size_t nameStart = hostPath.size();
    for (const auto& [key, item] : byName) {
        if (!pace.GoesOn()) return IoResult::Ok;
        NameTable::Entry& entry = *item;
        // A mask applies to the host name as well, as the user may know it by that alone.
        const bool mayBeDirectory = entry.onHost.mayBeDirectory;
        if (!wanted(entry.dosName, mayBeDirectory) && !wanted(key, mayBeDirectory)) {
            continue;
        }
        FileInfo info{.name = std::move(entry.dosName), .time = PackTime({})};
        const IoResult result =
            DescribeHostFile(hostPath.replace(nameStart, std::string::npos, entry.onHost.name), info, listed);
        info.hostName = std::move(entry.onHost.name);
        if (result == IoResult::FileNotFound) continue;
        // An entry that cannot be examined is listed all the same, and fails no other.
        info.unexamined = Failed(result);
        entries.push_back(std::move(info));
    }
    // Most large directories hold no subdirectories, and then there is nothing to move.
    if (!std::ranges::is_partitioned(entries, &FileInfo::IsDirectory)) {
        std::ranges::stable_partition(entries, &FileInfo::IsDirectory);
    }
    return outcome;
}

IoResult HostVolume::Describe(const VolumePath& path, FileInfo& info) {
    // Most often asked of a destination that does not exist yet, where the answer is that alone.
    return Describe(path, Purpose::Examined, info);
}

IoResult HostVolume::DescribeListed(const VolumePath& path, FileInfo& info) {
    return Describe(path, Purpose::Shown, info);
}

IoResult HostVolume::Describe(const VolumePath& path, Purpose purpose, FileInfo& info) {
    if (path.empty()) {
        info = {.attributes = ATTR_DIRECTORY};
        return host::IsDirectory(root_) ? IoResult::Ok : IoResult::PathNotFound;
    }
    info = {.name = path.back()};
    return OnEntry(path, purpose, [&](const std::string& hostPath) {
        info.hostName = host::LastName(hostPath);
        return DescribeHostFile(hostPath, info);
    });
}

IoResult HostVolume::Open(const VolumePath& path, host::Links links, std::unique_ptr<FileSource>& source) {
    return OnEntry(path, Purpose::Existing,
                   [&](const std::string& hostPath) { return OpenHostFile(hostPath, links, source); });
}

IoResult HostVolume::Create(const VolumePath& path, CreateMode mode, const FileDetails* model,
                            std::unique_ptr<FileSink>& sink) {
    return OnEntry(path, Purpose::Existing,
                   [&](const std::string& hostPath) { return CreateHostFile(hostPath, mode, model, sink); });
}

IoResult HostVolume::SetAttributes(const VolumePath& path, Attributes attributes) {
    return OnEntry(path, Purpose::ToChange,
                   [&](const std::string& hostPath) { return SetHostAttributes(hostPath, attributes); });
}

IoResult HostVolume::Erase(const VolumePath& path) {
    return OnEntry(path, Purpose::ToRemove, host::RemoveFile);
}

IoResult HostVolume::Rename(const VolumePath& from, const VolumePath& to, Overwrite overwrite) {
    return OnEntry(from, Purpose::ToRemove, [&](const std::string& source) {
        return OnEntry(to, Purpose::Existing, [&](const std::string& target) {
            // What the command has put there already is not replaced.
            if (overwrite == Overwrite::Allowed && WrittenByCommand(target)) return IoResult::AccessDenied;
            const IoResult result = overwrite == Overwrite::Allowed ? host::RenameOver(source, target)
                                                                    : host::Rename(source, target);
            if (!Failed(result)) NoteWritten(target);
            return result;
        });
    });
}

IoResult HostVolume::MakeDirectory(const VolumePath& path) {
    return OnEntry(path, Purpose::Existing, host::MakeDirectory);
}

IoResult HostVolume::RemoveDirectory(const VolumePath& path) {
    return OnEntry(path, Purpose::ToRemove, host::RemoveDirectory);
}

std::unique_ptr<DirectoryHold> HostVolume::Hold(const VolumePath& path, host::Links links) {
    const auto hostPath = Resolve(path);
    if (!hostPath) return nullptr;
    auto hold = std::make_unique<HostHold>(*this, Held{path, *hostPath});
    return Failed(hold->Open(links)) ? nullptr : std::move(hold);
}

std::optional<std::string> HostVolume::HostPath(const VolumePath& path) { return Resolve(path); }

std::optional<std::string> HostVolume::Resolve(const VolumePath& path) const {
    const std::string* start = &root_;
    auto name = path.begin();
    for (auto held = held_.rbegin(); held != held_.rend(); ++held) {
        const VolumePath& heldPath = (*held)->path;
        if (heldPath.size() <= path.size() && std::equal(heldPath.begin(), heldPath.end(), path.begin())) {
            start = &(*held)->hostPath;
            name += std::ssize(heldPath);
            break;
        }
    }
    // The path grows in place, name by name; the names of a file mostly fit the room of the first copy.
    std::string hostPath;
    hostPath.reserve(start->size() + 32);
    hostPath = *start;
    for (; name != path.end(); ++name) {
        NameTable& table = NameTable::Of(hostPath);
        if (!hostPath.ends_with('/')) hostPath += '/';
        if (!table.AppendHostName(*name, hostPath)) return std::nullopt;
    }
    return hostPath;
}

IoResult HostVolume::OnEntry(const VolumePath& path, Purpose purpose, const Action& action) const {
    if (path.empty()) return IoResult::AccessDenied;
    const auto hostPath = Resolve(path);
    if (!hostPath) return IoResult::PathNotFound;
    // Only a listed name that is shown or changed needs the directory's table; a file that merely has to
    // exist does not.
    const auto table = [&]() -> NameTable& { return NameTable::Of(host::ParentPath(*hostPath)); };
    const bool listed = purpose != Purpose::Existing && purpose != Purpose::Examined;
    IoResult result = listed ? table().CheckListed(path.back(), purpose == Purpose::ToRemove) : IoResult::Ok;
    if (!Failed(result)) result = action(*hostPath);
    if (!Failed(result) && purpose == Purpose::ToRemove) table().Forget(path.back());
    const bool noDirectory = result == IoResult::FileNotFound && purpose != Purpose::Examined &&
                             !host::IsDirectory(host::ParentPath(*hostPath));
    return noDirectory ? IoResult::PathNotFound : result;
}

}  // namespace dos
