// Which file a path leads to, also where the file system gives each spelling of a name its own number.
#include <unistd.h>

#include <algorithm>

#include "platform/host/host_files.h"
#include "platform/host/system_call.h"

namespace host {

using dos::Failed;

std::string StoredName(const std::string& directory, std::string_view name) {
    std::vector<DirectoryEntry> entries;
    if (Failed(ReadDirectory(directory, entries))) return std::string(name);
    std::vector<std::string> names;
    for (DirectoryEntry& entry : entries) names.push_back(std::move(entry.name));
    const std::string* stored = StoredIgnoringCase(names, name);
    return stored ? *stored : std::string(name);
}

namespace {

// The names of `path`, an absolute path without links, below the root of the file system on `device`, each
// as its directory lists it.
std::string StoredSpelling(const std::string& path, uint64_t device) {
    std::vector<size_t> ends;  // of each directory on the way, the root's included
    for (size_t slash = 0; slash != std::string::npos; slash = path.find('/', slash + 1)) {
        ends.push_back(slash);
    }
    // Up to the directory on which the file system is mounted, which belongs to the one below.
    size_t first = ends.size();
    for (struct stat status{}; first > 0; --first) {
        const std::string directory = ends[first - 1] == 0 ? "/" : path.substr(0, ends[first - 1]);
        if (stat(ShortPath(directory), &status) != 0 || status.st_dev != device) break;
    }
    std::string spelling;
    for (size_t name = first; name < ends.size(); ++name) {
        const size_t start = ends[name] + 1;
        const size_t end = name + 1 < ends.size() ? ends[name + 1] : path.size();
        const std::string directory = ends[name] == 0 ? "/" : path.substr(0, ends[name]);
        spelling.append("/").append(StoredName(directory, std::string_view(path).substr(start, end - start)));
    }
    return spelling.empty() ? "/" : spelling;
}

bool Identify(const std::string& path, FileStatus& status, Links& links) {
    // A link that leads nowhere is still itself.
    links = Links::Follow;
    if (!Failed(GetStatus(path, links, status))) return true;
    links = Links::Keep;
    return !Failed(GetStatus(path, links, status));
}

}  // namespace

FileIdentity IdentityOf(const std::string& path, Links links, const FileStatus& status) {
    const uint64_t device = status.identity.device;
    if (!NumbersEachSpelling(path, device)) return {device, status.identity.inode};
    // An entry of a held directory goes by the directory's spelling, which a walk has found already.
    if (const std::string* directory = links == Links::Keep ? HeldSpelling(path, device) : nullptr) {
        return {device, 0,
                (*directory == "/" ? "" : *directory) + '/' + StoredName(ParentPath(path), LastName(path))};
    }
    std::string resolved;
    const bool isLink = links == Links::Keep && status.kind == FileKind::Link;
    if (isLink ? Failed(ResolvePath(ParentPath(path), resolved)) : Failed(ResolvePath(path, resolved))) {
        resolved = path;
    } else if (isLink) {
        resolved = JoinPath(resolved, LastName(path));
    }
    return {device, 0, StoredSpelling(resolved, device)};
}

bool SameFile(const std::string& first, const std::string& second) {
    FileStatus one, other;
    Links oneBy, otherBy;
    if (!Identify(second, other, otherBy) || !Identify(first, one, oneBy)) return false;
    return one.identity == other.identity ||
           (one.identity.device == other.identity.device &&
            IdentityOf(first, oneBy, one) == IdentityOf(second, otherBy, other));
}

bool LiesWithin(std::string path, const std::string& directory) {
    FileStatus wanted, here;
    if (Failed(GetStatus(directory, Links::Follow, wanted))) return false;
    while (!IsDirectory(path) && ParentPath(path) != path) path = ParentPath(path);
    if (const FileIdentity outer = IdentityOf(directory, Links::Follow, wanted); !outer.spelling.empty()) {
        if (!Failed(GetStatus(path, Links::Follow, here)) && here.identity.device == outer.device) {
            const std::string inner = IdentityOf(path, Links::Follow, here).spelling;
            if (outer.spelling == "/" || inner == outer.spelling || inner.starts_with(outer.spelling + '/')) {
                return true;
            }
        }
    }
    // ".." leads to the real parent, whichever links the path came by; the root is its own parent.
    for (FileNumbers below; !Failed(GetStatus(path, Links::Follow, here)) && here.identity != below;
         path += "/..") {
        if (here.identity == wanted.identity) return true;
        below = here.identity;
    }
    return false;
}

std::optional<FileIdentity> HeldDirectory::Identity() const {
    FileStatus status;
    if (Failed(GetStatus(status))) return std::nullopt;
    FileIdentity identity = IdentityOf(path_, Links::Keep, status);
    if (!identity.spelling.empty())
        KeepHeldSpelling(descriptor_.Number(), identity.device, identity.spelling);
    return identity;
}

}  // namespace host
