#include <fcntl.h>
#include <sys/file.h>
#include <sys/sendfile.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/host/host_files.h"
#include "platform/host/system_call.h"

namespace host {
namespace {

using dos::Failed;

// Short enough for the program to stay lively between two pieces, even on a slow disk.
constexpr int64_t LONGEST_PIECE = 4 << 20;
// Access control lists, as extended attributes.
constexpr const char* ACL_PREFIX = "system.posix_acl_";
constexpr const char* ACCESS_ACL = "system.posix_acl_access";
constexpr const char* DEFAULT_ACL = "system.posix_acl_default";

// Below this, looking for holes costs more than it can save.
constexpr int64_t SMALLEST_FILE_WITH_HOLES = 64 << 10;

// Calls a function that fills a buffer, or tells the size it needs when given none.
template <typename Function>
std::optional<std::string> FetchSized(Function fetch) {
    ssize_t size = fetch(nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string bytes(size, '\0');
    if (size > 0 && (size = fetch(bytes.data(), bytes.size())) < 0) return std::nullopt;
    bytes.resize(size);
    return bytes;
}

// The rights that an access list, as the kernel stores it, gives the owning group: after a header of four
// bytes come entries of eight, each a tag and rights of two bytes and an id of four, little-endian.
uint32_t OwningGroupRights(std::string_view list) {
    constexpr int GROUP_OBJ = 0x04;
    const auto at = [&](size_t offset) { return static_cast<uint8_t>(list[offset]); };
    for (size_t entry = 4; entry + 8 <= list.size(); entry += 8) {
        if ((at(entry) | at(entry + 1) << 8) == GROUP_OBJ) return at(entry + 2) & 07;
    }
    return 0;
}

}  // namespace

IoResult OpenFile::OpenWith(FileCall call, const std::string& path, int flags, uint32_t permissions) {
    path_ = path;
    const IoResult result = SystemCall(call, path, [&] {
        const ShortPath reach(path);
        const int number = openat(reach.Directory(), reach.Relative(),
                                  flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, permissions);
        if (number >= 0) descriptor_ = Descriptor(number);
        return number;
    });
    if (!Failed(result) && flags & O_CREAT)
        NoteEntry(path, flags & O_EXCL ? Listing::Added : Listing::Changed);
    return result;
}

IoResult OpenFile::OpenToRead(const std::string& path, Links links) {
    FileStatus status;
    return OpenToRead(path, links, status);
}

IoResult OpenFile::OpenToRead(const std::string& path, Links links, FileStatus& status) {
    // Merely opening a device can set it going, so look first; and look again in case it was swapped.
    // Only a link that is followed needs a path of its own.
    std::string realPath;
    const std::string* opened = &path;
    IoResult result = host::GetStatus(path, Links::Keep, status);
    if (!Failed(result) && status.kind == FileKind::Link && links == Links::Follow &&
        !Failed(result = ResolvePath(path, realPath))) {
        opened = &realPath;
        result = host::GetStatus(realPath, Links::Keep, status);
    }
    if (!Failed(result) && status.kind == FileKind::Regular) {
        result = OpenWith(FileCall::Open, *opened, O_RDONLY | (links == Links::Keep ? O_NOFOLLOW : 0), 0);
        if (!Failed(result)) result = GetStatus(status);
    }
    return !Failed(result) && status.kind != FileKind::Regular ? IoResult::AccessDenied : result;
}

IoResult OpenFile::CreateNew(const std::string& path, Access access) {
    return OpenWith(FileCall::Create, path, O_WRONLY | O_CREAT | O_EXCL,
                    access == Access::Owner ? S_IRUSR | S_IWUSR : DEFFILEMODE);
}

IoResult OpenFile::OpenToAppend(const std::string& path) {
    const IoResult result =
        OpenWith(FileCall::Create, path, O_WRONLY | O_CREAT | O_APPEND, S_IRUSR | S_IWUSR);
    // A slow device is waited for once it has proved to be there.
    if (!Failed(result)) fcntl(descriptor_.Number(), F_SETFL, O_APPEND);
    return result;
}

IoResult OpenFile::OpenToOverwrite(const std::string& path) {
    return OpenWith(FileCall::Create, path, O_WRONLY | O_CREAT | O_TRUNC, DEFFILEMODE);
}

IoResult OpenFile::OpenDirectory(const std::string& path) {
    return OpenWith(FileCall::Open, path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW, 0);
}

IoResult OpenFile::OpenToUpdate(const std::string& path, Links links) {
    return OpenWith(FileCall::Open, path, O_RDWR | (links == Links::Keep ? O_NOFOLLOW : 0), 0);
}

IoResult OpenFile::ReadAt(int64_t offset, std::span<char> buffer, size_t& count) {
    count = 0;
    return SystemCall(FileCall::Read, path_, [&] {
        while (count < buffer.size()) {
            const ssize_t got =
                pread(descriptor_.Number(), &buffer[count], buffer.size() - count, offset + count);
            if (got <= 0) return got;
            count += got;
        }
        return ssize_t{0};
    });
}

IoResult OpenFile::Write(std::string_view bytes) {
    return SystemCall(FileCall::Write, path_, [&] {
        while (!bytes.empty()) {
            const ssize_t written = write(descriptor_.Number(), bytes.data(), bytes.size());
            if (written < 0) return -1;
            bytes.remove_prefix(written);
        }
        return 0;
    });
}

int64_t OpenFile::AppendFrom(OpenFile& source, int64_t offset, int64_t end) {
    if (Failed(InjectedFault(FileCall::Read, source.path_)) ||
        Failed(InjectedFault(FileCall::Write, path_))) {
        return 0;
    }
    const int from = source.descriptor_.Number();
    const int to = descriptor_.Number();
    if (end >= SMALLEST_FILE_WITH_HOLES) {
        off_t data = lseek(from, offset, SEEK_DATA);
        if (data < 0 && errno == ENXIO) data = lseek(from, 0, SEEK_END);
        data = std::min(data, end);
        if (data > offset) {
            return ftruncate(to, data) == 0 && lseek(to, data, SEEK_SET) == data ? data - offset : 0;
        }
        if (const off_t hole = lseek(from, offset, SEEK_HOLE); hole > offset) end = std::min(end, hole);
    }
    const size_t length = std::min(end - offset, LONGEST_PIECE);
    ssize_t copied = copy_file_range(from, &offset, to, nullptr, length, 0);
    // That call is refused between most file systems.
    if (copied < 0) copied = sendfile(to, from, &offset, length);
    return std::max<int64_t>(copied, 0);
}

IoResult OpenFile::WriteBack() {
    return SystemCall(FileCall::Sync, path_, [&] {
        return UnlessUnsupported(
            sync_file_range(descriptor_.Number(), 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE));
    });
}

IoResult OpenFile::WriteAt(int64_t offset, std::string_view bytes) {
    return lseek(descriptor_.Number(), offset, SEEK_SET) < 0 ? IoResult::WriteFault : Write(bytes);
}

IoResult OpenFile::Reserve(int64_t size) {
    if (size == 0) return IoResult::Ok;
    return SystemCall(FileCall::Reserve, path_,
                      [&] { return fallocate(descriptor_.Number(), FALLOC_FL_KEEP_SIZE, 0, size); });
}

IoResult OpenFile::Truncate(int64_t size) {
    return SystemCall(FileCall::Write, path_, [&] { return ftruncate(descriptor_.Number(), size); });
}

IoResult OpenFile::Sync() {
    return SystemCall(FileCall::Sync, path_,
                      [&] { return fsync(descriptor_.Number()) == 0 || errno == EINVAL ? 0 : -1; });
}

IoResult OpenFile::Lock(LockKind kind) {
    using namespace std::chrono_literals;
    // Each change holds the lock for moments, so a lock held longer belongs to something that is stuck.
    constexpr auto PATIENCE = 10s;
    constexpr auto PAUSE = 2ms;
    const int operation = (kind == LockKind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (flock(descriptor_.Number(), operation) != 0) {
        if (errno == EINTR) continue;
        // Where the file system has no locks, the image is used as it was before there were any.
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return IoResult::Ok;
        if (errno != EWOULDBLOCK) return ResultOfError(errno, FileCall::Open);
        if (std::chrono::steady_clock::now() > deadline) return IoResult::DriveNotReady;
        std::this_thread::sleep_for(PAUSE);
    }
    return IoResult::Ok;
}

IoResult OpenFile::Close() {
    return SystemCall(FileCall::Close, path_,
                      [&] { return close(descriptor_.Release()) == 0 || errno == EINTR ? 0 : -1; });
}

IoResult OpenFile::GetStatus(FileStatus& status) {
    struct stat found {};
    const IoResult result =
        SystemCall(FileCall::Status, path_, [&] { return fstat(descriptor_.Number(), &found); });
    if (!Failed(result)) {
        status = StatusOf(found);
        NumberSpelling(path_, status);
    }
    return result;
}

IoResult OpenFile::GetDetails(FileDetails& details) {
    const IoResult result = GetExtended(details);
    return Failed(result) ? result : GetStatus(details.status);
}

IoResult OpenFile::GetExtended(FileDetails& details) {
    const int file = descriptor_.Number();
    std::optional<std::string> names;
    IoResult result = SystemCall(FileCall::Status, path_, [&] {
        names = FetchSized([&](char* buffer, size_t size) { return flistxattr(file, buffer, size); });
        return names || errno == ENOTSUP ? 0 : -1;
    });
    for (size_t at = 0; names && !Failed(result) && at < names->size();
         at += std::strlen(&(*names)[at]) + 1) {
        const char* name = &(*names)[at];
        result = SystemCall(FileCall::Status, path_, [&] {
            const auto value =
                FetchSized([&](char* buffer, size_t size) { return fgetxattr(file, name, buffer, size); });
            if (value) details.extended[name] = *value;
            // One that was removed meanwhile is no loss.
            return value || errno == ENODATA ? 0 : -1;
        });
    }
    return result;
}

IoResult OpenFile::SetDetails(const FileDetails& details, const FileStatus& current) {
    const int file = descriptor_.Number();
    uint32_t permissions = details.status.permissions;
    // A new file mostly has its owners already, and looking costs less than a change that the file system
    // writes down.
    const bool owned = current.owner == details.status.owner && current.group == details.status.group;
    if (!owned && fchown(file, details.status.owner, details.status.group) < 0) {
        // The file stays ours, and must not come to run with our rights.
        permissions &= ~S_ISUID;
        if (fchown(file, static_cast<uid_t>(-1), details.status.group) < 0) {
            // Nor may the group that it is left with have more rights than anybody else.
            permissions &= ~S_ISGID & ~(S_IRWXG & ~(permissions << 3));
        }
    }
    IoResult result = IoResult::Ok;
    // False where the file system keeps no such attributes at all: there is nothing to keep.
    const auto set = [&](const std::string& name, std::string_view value) {
        result = SystemCall(FileCall::SetExtended, path_,
                            [&] { return fsetxattr(file, name.c_str(), value.data(), value.size(), 0); });
        if (result != IoResult::InvalidFunction) return true;
        result = IoResult::Ok;
        return false;
    };
    // An access control list can take from the owner the right to set the others, so it comes last.
    for (const auto& [name, value] : details.extended) {
        if (!Failed(result) && !name.starts_with(ACL_PREFIX)) set(name, value);
    }
    for (const char* name : {ACCESS_ACL, DEFAULT_ACL}) {
        const auto value = details.extended.find(name);
        if (Failed(result)) break;
        if (value != details.extended.end()) {
            // With a list, the group's bits are its mask; without it, they would give the mask to the group.
            if (!set(name, value->second) && name == ACCESS_ACL) {
                permissions &= ~S_IRWXG | OwningGroupRights(value->second) << 3;
            }
        } else if (details.status.kind == FileKind::Directory || name == ACCESS_ACL) {
            // The lists that a new file takes from its directory by default are no part of its model.
            // Likewise, a list that is not there is not removed.
            result = SystemCall(FileCall::SetExtended, path_, [&] {
                if (fgetxattr(file, name, nullptr, 0) < 0 && errno == ENODATA) return 0;
                return fremovexattr(file, name) == 0 || errno == ENODATA ? 0 : -1;
            });
            if (result == IoResult::InvalidFunction) result = IoResult::Ok;
        }
    }
    if (Failed(result)) return result;
    return SystemCall(FileCall::SetDetails, path_,
                      [&] { return UnlessUnsupported(fchmod(file, permissions)); });
}

IoResult OpenFile::SetTimes(Timestamp accessed, Timestamp modified) {
    const timespec times[] = {{accessed.seconds, accessed.nanoseconds},
                              {modified.seconds, modified.nanoseconds}};
    return SystemCall(FileCall::SetDetails, path_,
                      [&] { return UnlessUnsupported(futimens(descriptor_.Number(), times)); });
}

}  // namespace host
