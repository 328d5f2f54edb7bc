#include "platform/host/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>
#include <memory>
#include <random>
#include <tuple>

#include "platform/host/system_call.h"

namespace host {

using dos::Failed;

// What FUSE lists for an entry whose number it does not know.
constexpr uint64_t FUSE_UNKNOWN_INODE = 0xFFFFFFFF;

dos::DateTime ToLocalTime(Timestamp time) {
    // Far enough out on both sides to be clamped later, and near enough for the calendar.
    const time_t seconds = std::clamp<int64_t>(time.seconds, 0, int64_t{1} << 34);
    // A listing holds many files of the same second, and the zone is read once for the whole run.
    thread_local time_t lastSeconds = -1;
    thread_local tm local{};
    if (seconds != lastSeconds) {
        localtime_r(&seconds, &local);
        lastSeconds = seconds;
    }
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            static_cast<int>(time.nanoseconds / 10'000'000)};
}

Timestamp FromLocalTime(const dos::DateTime& time) {
    tm local{.tm_sec = time.second,
             .tm_min = time.minute,
             .tm_hour = time.hour,
             .tm_mday = time.day,
             .tm_mon = time.month - 1,
             .tm_year = time.year - 1900,
             .tm_isdst = -1};
    return {mktime(&local), 0};
}

std::string JoinPath(const std::string& directory, std::string_view name) {
    std::string path;
    path.reserve(directory.size() + 1 + name.size());
    return path.append(directory).append(directory.ends_with('/') ? "" : "/").append(name);
}

std::string ParentPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, std::max<size_t>(slash, 1));
}

std::string LastName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

IoResult GetStatus(const std::string& path, Links links, FileStatus& status) {
    struct stat found {};
    const int flags = links == Links::Keep ? AT_SYMLINK_NOFOLLOW : 0;
    const IoResult result = SystemCall(FileCall::Status, path, [&] {
        const ShortPath reach(path);
        return fstatat(reach.Directory(), reach.Relative(), &found, flags);
    });
    if (!Failed(result)) {
        status = StatusOf(found);
        NumberSpelling(path, status);
    }
    return result;
}

bool IsDirectory(const std::string& path) {
    FileStatus status;
    return !Failed(GetStatus(path, Links::Follow, status)) && status.kind == FileKind::Directory;
}

bool MayWrite(const std::string& path) {
    // A read-only file system has a result of its own, which the write will bring.
    const ShortPath reach(path);
    return faccessat(reach.Directory(), reach.Relative(), W_OK, AT_EACCESS) == 0 || errno == EROFS;
}

bool MayReplace(const std::string& path) {
    std::string file;
    if (Failed(ResolvePath(path, file)) || !MayWrite(file)) return false;
    FileStatus found;
    if (faccessat(AT_FDCWD, ShortPath(ParentPath(file)), W_OK, AT_EACCESS) != 0 ||
        Failed(GetStatus(file, Links::Follow, found))) {
        return false;
    }
    // A new file is the user's, so it would take the old one from its owner, who could then lose access to
    // it. That also covers a directory with the sticky bit, such as /tmp, where only the owner of a file may
    // put another in its place.
    const uid_t user = geteuid();
    return user == 0 || user == found.owner;
}

IoResult ResolvePath(const std::string& path, std::string& resolved) {
    char buffer[PATH_MAX];
    const IoResult result =
        SystemCall(FileCall::Status, path, [&] { return realpath(ShortPath(path), buffer) ? 0 : -1; });
    // A path is named as it was spelt, as the kernel does, where the stand-in found it ignoring case.
    if (!Failed(result)) resolved = buffer == FoundIgnoringCase(path) ? path : buffer;
    return result;
}

namespace {

SpaceReports SpaceReporter;

}  // namespace

void InjectSpaceReports(SpaceReports reports) { SpaceReporter = std::move(reports); }

IoResult GetFreeSpace(const std::string& path, int64_t& bytes) {
    struct statvfs space {};
    const IoResult result = SystemCall(FileCall::FreeSpace, path, [&] {
        // A held directory answers for itself: the files go there, and its descriptor is the quicker way.
        const std::optional<int> held = HeldDescriptor(path);
        return held ? fstatvfs(*held, &space) : statvfs(ShortPath(path), &space);
    });
    if (Failed(result)) return result;
    SpaceReport report{space.f_blocks, space.f_bavail, space.f_frsize};
    if (SpaceReporter) SpaceReporter(path, report);
    bytes = report.blocks == 0 ? UNKNOWN_FREE_SPACE
                               : static_cast<int64_t>(std::min<uint64_t>(report.available * report.blockSize,
                                                                         UNKNOWN_FREE_SPACE - 1));
    return IoResult::Ok;
}

IoResult ReadDirectory(const std::string& path, std::vector<DirectoryEntry>& entries,
                       const std::function<bool()>& goOn) {
    // Small enough that a piece takes a fraction of a second also on a slow drive.
    constexpr int ENTRIES_PER_PIECE = 2048;
    entries.clear();
    std::unique_ptr<DIR, int (*)(DIR*)> directory(nullptr, closedir);
    bool finished = false;
    const auto readPiece = [&] {
        if (!directory) {
            // A held directory is read as it was held, not as its name leads now.
            const std::optional<int> held = HeldDescriptor(path);
            const ShortPath reach(path);
            const int opened =
                held ? openat(*held, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                     : openat(reach.Directory(), reach.Relative(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (opened < 0) return -1;
            directory.reset(fdopendir(opened));
            if (!directory) return close(opened), -1;
        }
        for (int count = 0; count < ENTRIES_PER_PIECE; ++count) {
            errno = 0;
            const dirent* entry = readdir(directory.get());
            if (!entry) {
                finished = errno == 0;
                return finished ? 0 : -1;
            }
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") continue;
            const auto type = entry->d_type;
            // FUSE lists a number that it does not know so, and a look-up gives another.
            const uint64_t inode = entry->d_ino == FUSE_UNKNOWN_INODE ? 0 : entry->d_ino;
            entries.push_back(
                {std::string(name), type == DT_DIR || type == DT_LNK || type == DT_UNKNOWN, inode});
        }
        return 0;
    };
    while (true) {
        if (const IoResult result = SystemCall(FileCall::List, path, readPiece); Failed(result))
            return result;
        // Only a whole listing tells which names the directory has.
        if (finished) KeepListing(path, entries);
        if (finished || (goOn && !goOn())) return IoResult::Ok;
    }
}

IoResult SetPermissions(const std::string& path, uint32_t permissions) {
    return SystemCall(FileCall::SetDetails, path, [&] { return chmod(ShortPath(path), permissions); });
}

namespace {

// The call that reads an attribute through a directory, as the other calls on a held directory's entries
// go. The C library does not offer it yet; its number is common to every architecture but alpha.
constexpr long GETXATTRAT = 464;
struct ExtendedArguments {
    uint64_t value;
    uint32_t size;
    uint32_t flags;
};

ssize_t ReadExtended(const ShortPath& reach, const char* name, char* value, size_t size) {
    // An older kernel lacks the call, and a sandbox may refuse calls it does not know.
    static bool withoutDirectory = false;
    if (reach.Directory() != AT_FDCWD && !withoutDirectory) {
        ExtendedArguments arguments{reinterpret_cast<uintptr_t>(value), static_cast<uint32_t>(size), 0};
        const long length = syscall(GETXATTRAT, reach.Directory(), reach.Relative(), AT_SYMLINK_NOFOLLOW,
                                    name, &arguments, sizeof arguments);
        if (length >= 0 || (errno != ENOSYS && errno != EPERM)) return length;
        withoutDirectory = true;
    }
    return lgetxattr(reach, name, value, size);
}

}  // namespace

std::optional<std::string> GetExtended(const std::string& path, const char* name) {
    // Most files have no such attribute. Asking for its length alone spares the kernel a buffer for it.
    const ShortPath reach(path);
    char value[256];
    if (ReadExtended(reach, name, nullptr, 0) < 0) return std::nullopt;
    const ssize_t length = ReadExtended(reach, name, value, sizeof value);
    return length < 0 ? std::nullopt : std::optional(std::string(value, length));
}

IoResult SetExtended(const std::string& path, const char* name, const std::optional<std::string>& value) {
    return SystemCall(FileCall::SetExtended, path, [&] {
        if (value) return lsetxattr(ShortPath(path), name, value->data(), value->size(), 0);
        return lremovexattr(ShortPath(path), name) == 0 || errno == ENODATA ? 0 : -1;
    });
}

IoResult RemoveFile(const std::string& path) {
    const IoResult result = SystemCall(FileCall::Remove, path, [&] {
        const ShortPath reach(path);
        return unlinkat(reach.Directory(), reach.Relative(), 0);
    });
    if (!Failed(result)) NoteEntry(path, Listing::Removed);
    return result;
}

IoResult Rename(const std::string& from, const std::string& to) {
    const IoResult result = SystemCall(FileCall::Rename, from, [&] {
        const ShortPath source(from), target(to);
        if (renameat2(source.Directory(), source.Relative(), target.Directory(), target.Relative(),
                      RENAME_NOREPLACE) == 0) {
            return 0;
        }
        if (errno != EINVAL && errno != ENOSYS) return -1;
        // Some network file systems cannot test and rename in one step.
        struct stat existing {};
        if (lstat(target, &existing) == 0) errno = EEXIST;
        return errno == ENOENT ? rename(source, target) : -1;
    });
    if (!Failed(result)) NoteEntry(from, Listing::Removed), NoteEntry(to, Listing::Added);
    return result;
}

IoResult RenameOver(const std::string& from, const std::string& to) {
    const IoResult result = SystemCall(FileCall::Rename, from, [&] {
        const ShortPath source(from), target(to);
        return renameat(source.Directory(), source.Relative(), target.Directory(), target.Relative());
    });
    if (!Failed(result)) NoteEntry(from, Listing::Removed), NoteEntry(to, Listing::Changed);
    return result;
}

IoResult MakeDirectory(const std::string& path) {
    const IoResult result = SystemCall(FileCall::MakeDirectory, path, [&] {
        const ShortPath reach(path);
        return mkdirat(reach.Directory(), reach.Relative(), ACCESSPERMS);
    });
    if (!Failed(result)) NoteEntry(path, Listing::Added);
    return result;
}

IoResult MakePrivateDirectory(const std::string& path) {
    const IoResult result = SystemCall(FileCall::MakeDirectory, path, [&] {
        const ShortPath reach(path);
        return mkdirat(reach.Directory(), reach.Relative(), S_IRWXU);
    });
    if (!Failed(result)) NoteEntry(path, Listing::Added);
    return result;
}

IoResult MakeDirectories(const std::string& path) {
    if (IsDirectory(path)) return IoResult::Ok;
    if (ParentPath(path) != path) MakeDirectories(ParentPath(path));
    const IoResult result = MakeDirectory(path);
    return IsDirectory(path) ? IoResult::Ok : result;
}

IoResult RemoveDirectory(const std::string& path) {
    const IoResult result = SystemCall(FileCall::RemoveDirectory, path, [&] {
        const ShortPath reach(path);
        return unlinkat(reach.Directory(), reach.Relative(), AT_REMOVEDIR);
    });
    if (!Failed(result)) NoteEntry(path, Listing::Removed);
    return result;
}

IoResult SyncDirectory(const std::string& path) {
    return SystemCall(FileCall::Sync, path, [&] {
        const Descriptor directory(open(ShortPath(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // A directory that may be written but not read cannot be opened; syncing everything covers it.
        if (directory.Number() < 0 && errno == EACCES) return sync(), 0;
        if (directory.Number() < 0) return -1;
        return fsync(directory.Number()) == 0 || errno == EINVAL ? 0 : -1;
    });
}

IoResult CopyLink(const std::string& from, const std::string& to) {
    FileStatus status;
    char target[PATH_MAX + 1] = {};
    IoResult result = GetStatus(from, Links::Keep, status);
    if (!Failed(result)) {
        result =
            SystemCall(FileCall::Read, from, [&] { return readlink(ShortPath(from), target, PATH_MAX); });
    }
    if (!Failed(result)) {
        result = SystemCall(FileCall::Create, to, [&] { return symlink(target, ShortPath(to)); });
    }
    if (Failed(result)) return result;
    NoteEntry(to, Listing::Added);

    // Where the owner cannot be given away, the link stays ours.
    std::ignore = lchown(ShortPath(to), status.owner, status.group);
    const timespec times[] = {{status.accessed.seconds, status.accessed.nanoseconds},
                              {status.modified.seconds, status.modified.nanoseconds}};
    result = SystemCall(FileCall::SetDetails, to, [&] {
        return UnlessUnsupported(utimensat(AT_FDCWD, ShortPath(to), times, AT_SYMLINK_NOFOLLOW));
    });
    if (Failed(result)) RemoveFile(to);
    return result;
}

IoResult WriteInPlace(const std::string& path, std::string_view contents) {
    OpenFile file;
    const IoResult result = file.OpenToOverwrite(path);
    return Failed(result) ? result : file.Write(contents);
}

int64_t FileSizeLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return INT64_MAX;
    return static_cast<int64_t>(std::min<rlim_t>(limit.rlim_cur, INT64_MAX));
}

std::string TemporaryBeside(const std::string& path) {
    static std::mt19937_64 random(std::random_device{}());
    return JoinPath(ParentPath(path), ".part-" + std::to_string(random()));
}

}  // namespace host
