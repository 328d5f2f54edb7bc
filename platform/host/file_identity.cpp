// Which file a path leads to, also where the file system gives each spelling of a name its own number.
#include <unistd.h>

#include <sys/sysmacros.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "platform/host/host_files.h"
#include "platform/host/system_call.h"

namespace host {

using dos::Failed;

// What a walk has listed or written in a directory that it holds is known without reading it again.
std::string StoredName(const std::string& directory, std::string_view name) {
    if (std::optional<std::string> known = KnownStoredName(directory, name)) return std::move(*known);
    std::vector<DirectoryEntry> entries;
    if (Failed(ReadDirectory(directory, entries))) return std::string(name);
    std::vector<std::string> names;
    for (DirectoryEntry& entry : entries) names.push_back(std::move(entry.name));
    const std::string* stored = StoredIgnoringCase(names, name);
    return stored ? *stored : std::string(name);
}

namespace {

// Begins the spelling on a file system that no mount shows whole, which is then in capitals.
constexpr char UNMOUNTED_ROOT = '?';

// Appends to `spelling` the names of `below`, a path within `directory`, each as its directory lists it.
void AppendStored(std::string directory, std::string_view below, std::string& spelling) {
    for (size_t start = 0; start < below.size();) {
        const size_t end = std::min(below.find('/', start), below.size());
        if (end > start) {
            const std::string_view name = below.substr(start, end - start);
            spelling.append("/").append(StoredName(directory, name));
            directory = JoinPath(directory, name);
        }
        start = end + 1;
    }
}

// A mount as the kernel tells it: which folder of the file system on `device` is shown at `point`.
struct Mount {
    uint64_t device = 0;
    std::string root, point;
};

// A field of the mount table, where a space, a tab, a newline and a backslash are written in octal.
std::string Unescaped(std::string_view field) {
    std::string text;
    for (size_t at = 0; at < field.size(); ++at) {
        const auto digit = [&](size_t offset) {
            return field[at + offset] >= '0' && field[at + offset] <= '7';
        };
        if (field[at] == '\\' && at + 3 < field.size() && digit(1) && digit(2) && digit(3)) {
            text += static_cast<char>((field[at + 1] - '0') << 6 | (field[at + 2] - '0') << 3 |
                                      (field[at + 3] - '0'));
            at += 3;
        } else {
            text += field[at];
        }
    }
    return text;
}

// The mounts of this process, in the order they were made.
std::vector<Mount> Mounts() {
    std::vector<Mount> mounts;
    std::ifstream table("/proc/self/mountinfo");
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string id, parent, numbers, root, point;
        unsigned major = 0, minor = 0;
        char colon = 0;
        if (!(fields >> id >> parent >> numbers >> root >> point)) continue;
        std::istringstream(numbers) >> major >> colon >> minor;
        mounts.push_back({makedev(major, minor), Unescaped(root), Unescaped(point)});
    }
    return mounts;
}

bool Contains(const std::string& directory, const std::string& path) {
    return path.starts_with(directory) &&
           (path.size() == directory.size() || directory.ends_with('/') || path[directory.size()] == '/');
}

// Whether a name in the folder `point` that a capital letter would change is also found in capitals, where
// no entry is listed so; nothing where no name there tells.
std::optional<bool> FindsInCapitals(const std::string& point) {
    std::vector<DirectoryEntry> entries;
    std::set<std::string> names;
    if (!Failed(ReadDirectory(point, entries))) {
        for (DirectoryEntry& entry : entries) names.insert(std::move(entry.name));
    }
    for (const std::string& name : names) {
        if (const std::string capitals = InCapitals(name); !names.contains(capitals)) {
            FileStatus status;
            return !Failed(GetStatus(JoinPath(point, capitals), Links::Keep, status));
        }
    }
    return std::nullopt;
}

// Whether the file system on `device`, which `mounts` show only in bound folders, may find a name under
// another case. Every folder of it is asked until one tells, so that all its mounts get one answer; where
// none tells, it may. What was found holds for as long as those mounts.
bool MayIgnoreCase(uint64_t device, const std::vector<Mount>& mounts) {
    static std::map<std::pair<uint64_t, std::string>, bool> found;
    std::string shown;
    for (const Mount& mount : mounts) {
        if (mount.device == device)
            shown.append(mount.root).append(1, '\0').append(mount.point).append(1, '\0');
    }
    const auto key = std::pair(device, shown);
    if (const auto known = found.find(key); known != found.end()) return known->second;
    bool ignores = true;
    for (const Mount& mount : mounts) {
        if (mount.device != device) continue;
        if (const std::optional<bool> tells = FindsInCapitals(mount.point)) {
            ignores = *tells;
            break;
        }
    }
    return found[key] = ignores;
}

// The spelling of `path`, an absolute path without links on `device`, from the root of its file system: a
// bind mount shows a folder of it anywhere, and the table tells which.
std::string StoredSpelling(const std::string& path, uint64_t device) {
    const std::vector<Mount> mounts = Mounts();
    // The last mount on the longest prefix is the one that is seen.
    const Mount* on = nullptr;
    const Mount* whole = nullptr;
    for (const Mount& mount : mounts) {
        if (mount.device != device) continue;
        if (Contains(mount.point, path) && (!on || mount.point.size() >= on->point.size())) on = &mount;
        if (mount.root == "/" && !whole) whole = &mount;
    }
    std::string spelling;
    if (on && on->root != "/") {
        // The root as the bind mount was asked for it, which may spell it otherwise than its directories
        // store it. A mount of the whole file system finds the names that they store; without one, all that
        // is left where the file system may ignore case is to spell every name in capitals, as exFAT finds
        // them.
        if (!whole && MayIgnoreCase(device, mounts)) {
            spelling = on->root;
            AppendStored(on->point, std::string_view(path).substr(std::min(on->point.size(), path.size())),
                         spelling);
            return UNMOUNTED_ROOT + InCapitals(spelling);
        }
        if (whole) {
            AppendStored(whole->point, on->root, spelling);
        } else {
            spelling = on->root;
        }
    }
    const std::string& point = on ? on->point : "/";
    AppendStored(point, std::string_view(path).substr(std::min(point.size(), path.size())), spelling);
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
    const auto [device, inode] = status.identity;
    if (!NumbersEachSpelling(path, device)) return {device, inode};
    // An entry of a held directory goes by the directory's spelling, which a walk has found already.
    if (const std::string* directory = links == Links::Keep ? HeldSpelling(path, device) : nullptr) {
        const std::string name = StoredName(ParentPath(path), LastName(path));
        return {device, inode,
                (*directory == "/" ? "" : *directory) + '/' +
                    (directory->starts_with(UNMOUNTED_ROOT) ? InCapitals(name) : name)};
    }
    std::string resolved;
    const bool isLink = links == Links::Keep && status.kind == FileKind::Link;
    if (isLink ? Failed(ResolvePath(ParentPath(path), resolved)) : Failed(ResolvePath(path, resolved))) {
        resolved = path;
    } else if (isLink) {
        resolved = JoinPath(resolved, LastName(path));
    }
    return {device, inode, StoredSpelling(resolved, device)};
}

bool SameFile(const std::string& first, const std::string& second) {
    FileStatus one, other;
    Links oneBy, otherBy;
    if (!Identify(second, other, otherBy) || !Identify(first, one, oneBy)) return false;
    return one.identity == other.identity ||
           IdentityOf(first, oneBy, one) == IdentityOf(second, otherBy, other);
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
