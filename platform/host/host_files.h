// The host's file system, with its errors turned into DOS results. Paths may be of any length.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/date_time.h"
#include "platform/base/io_result.h"

namespace host {

using dos::IoResult;

enum class FileKind { Regular, Directory, Link, Special };
enum class Links { Follow, Keep };
enum class Access { Usual, Owner };
enum class LockKind { Shared, Exclusive };

constexpr uint32_t OWNER_WRITE = 0200;
constexpr uint32_t OTHERS_ACCESS = 0077;  // the group's and everybody else's

struct Timestamp {
    int64_t seconds = 0;
    int64_t nanoseconds = 0;
    bool operator==(const Timestamp&) const = default;
};
dos::DateTime ToLocalTime(Timestamp time);
Timestamp FromLocalTime(const dos::DateTime& time);

// The numbers that the host gives a file, which a status tells. They tell one file from another where the
// file system keeps one number per file.
struct FileNumbers {
    uint64_t device = 0;
    uint64_t inode = 0;
    auto operator<=>(const FileNumbers&) const = default;
};

// Which file a path leads to. Where the file system may give each spelling of a name a number of its own, as
// exFAT through FUSE does, IdentityOf also tells the spelling that the directories store. Only this carries
// the spelling: a status stays a plain copy, as every listing and copy makes many.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    std::string spelling;  // from the root of the file system, with each name as its directory lists it
    // The same file by its number, or where a spelling is known, by that: a file system that numbers each
    // spelling gives one file several numbers, and one that numbers each file has one spelling for it at
    // most as good as the number.
    bool operator==(const FileIdentity& other) const {
        return device == other.device &&
               (inode == other.inode || (!spelling.empty() && spelling == other.spelling));
    }
};

struct FileStatus {
    FileKind kind = FileKind::Regular;
    int64_t size = 0;
    uint32_t permissions = 0;
    uint32_t owner = 0;
    uint32_t group = 0;
    Timestamp modified;
    Timestamp accessed;
    FileNumbers identity;
    int64_t allocated = 0;  // less than the size for a file with holes
    // When its status last changed: its permissions, owners and extended attributes included.
    Timestamp changed;
};

struct FileDetails {
    FileStatus status;
    std::map<std::string, std::string> extended;
};

struct DirectoryEntry {
    std::string name;
    bool mayBeDirectory = false;
    uint64_t inode = 0;
};

// Tests can step in before each call: to fail it, or to change the disk behind the program's back.
enum class FileCall {
    List,
    Status,
    FreeSpace,
    Open,
    Create,
    Read,
    Write,
    Reserve,
    Sync,
    Close,
    SetDetails,
    SetExtended,
    Remove,
    Rename,
    MakeDirectory,
    RemoveDirectory,
};
using FileFaults = std::function<IoResult(FileCall call, const std::string& path)>;
void InjectFileFaults(FileFaults faults);
// Tests can also change what a file system tells of its size, after it has been asked.
struct SpaceReport {
    uint64_t blocks, available, blockSize;
};
using SpaceReports = std::function<void(const std::string& path, SpaceReport& report)>;
void InjectSpaceReports(SpaceReports reports);

std::string JoinPath(const std::string& directory, std::string_view name);
std::string ParentPath(const std::string& path);
std::string LastName(const std::string& path);

IoResult GetStatus(const std::string& path, Links links, FileStatus& status);
bool IsDirectory(const std::string& path);
// Which file `path` is, given what GetStatus said of it with `links`; the status's own identity where the
// file system keeps one number per file.
FileIdentity IdentityOf(const std::string& path, Links links, const FileStatus& status);
// For tests: below `directory`, names are looked up ignoring case and each spelling of a name is numbered
// apart, as exFAT is through FUSE. An empty path ends it.
void NumberEachSpelling(const std::string& directory);
// The name under which `directory` lists `name`: where the file system ignores case, that of an entry spelt
// otherwise. `name` itself where that cannot be told.
std::string StoredName(const std::string& directory, std::string_view name);
bool SameFile(const std::string& first, const std::string& second);
// Whether `path`, which need not exist yet, is `directory` or lies below it.
bool LiesWithin(std::string path, const std::string& directory);
bool MayWrite(const std::string& path);
// Whether both the file and the directory that it really lies in can be written, and a new file in its place
// would have its owner.
bool MayReplace(const std::string& path);
// The absolute path without links.
IoResult ResolvePath(const std::string& path, std::string& resolved);
// A file system that keeps no count of its blocks (ramfs) has room for as much as the write itself finds.
// The figure is larger than any need and is never shown.
constexpr int64_t UNKNOWN_FREE_SPACE = INT64_MAX;
IoResult GetFreeSpace(const std::string& path, int64_t& bytes);
// Without "." and "..". A directory of many entries is read in pieces, and `goOn` is asked between them:
// where it says no, the reading ends there with the entries read so far. Each piece is a call of its own
// to fault.
IoResult ReadDirectory(const std::string& path, std::vector<DirectoryEntry>& entries,
                       const std::function<bool()>& goOn = {});

IoResult SetPermissions(const std::string& path, uint32_t permissions);
std::optional<std::string> GetExtended(const std::string& path, const char* name);
// Without a value the attribute is removed.
IoResult SetExtended(const std::string& path, const char* name, const std::optional<std::string>& value);

IoResult RemoveFile(const std::string& path);
// Fails when `to` exists.
IoResult Rename(const std::string& from, const std::string& to);
IoResult RenameOver(const std::string& from, const std::string& to);
IoResult MakeDirectory(const std::string& path);
IoResult MakePrivateDirectory(const std::string& path);
IoResult MakeDirectories(const std::string& path);
IoResult RemoveDirectory(const std::string& path);
IoResult SyncDirectory(const std::string& path);
// Makes a link like `from`, with its time and if allowed its owner. Fails when `to` exists.
IoResult CopyLink(const std::string& from, const std::string& to);

// For a file that somebody else made for the purpose, which may be a pipe.
IoResult WriteInPlace(const std::string& path, std::string_view contents);

// The largest file that this process may write, which no reservation of room takes into account.
int64_t FileSizeLimit();

// An unused name in the directory of `path`.
std::string TemporaryBeside(const std::string& path);

// Owns a file descriptor.
class Descriptor {
public:
    explicit Descriptor(int number = -1) : number_(number) {}
    Descriptor(Descriptor&& other) noexcept : number_(other.Release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor();

    int Number() const { return number_; }
    int Release();

private:
    int number_;
};

// Holds a directory open while a walk is in it. Until it is let go, every path below it reaches the
// directory that was opened rather than whatever has its name by then, so a link that takes the place of a
// directory, or of one above it, is not followed.
class HeldDirectory {
public:
    HeldDirectory() = default;
    HeldDirectory(const HeldDirectory&) = delete;
    HeldDirectory& operator=(const HeldDirectory&) = delete;
    ~HeldDirectory();

    // Fails on a link, unless it is to be followed: then the paths below go on reaching the directory that
    // it led to when it was opened, and a directory that is held already is held again as it was reached
    // then.
    IoResult Open(const std::string& path, Links links = Links::Keep);
    IoResult GetStatus(FileStatus& status) const;
    std::optional<FileIdentity> Identity() const;

private:
    Descriptor descriptor_;
    std::string path_;
};

class OpenFile {
public:
    // Only a regular file is opened: a pipe or a device is AccessDenied, and so is a link that is to be kept.
    // Through a link, `Path` is that of the file.
    IoResult OpenToRead(const std::string& path, Links links = Links::Follow);
    // Also tells what the file said of itself once it was open.
    IoResult OpenToRead(const std::string& path, Links links, FileStatus& status);
    // Fails when anything has the name, a link included.
    IoResult CreateNew(const std::string& path, Access access);
    // Creates the file for its owner alone if need be, as what is appended may come from any file; also opens
    // a device.
    IoResult OpenToAppend(const std::string& path);
    IoResult OpenToOverwrite(const std::string& path);
    // For its details only. Never through a link.
    IoResult OpenDirectory(const std::string& path);
    // To read and write a file that is there; a link that is to be kept fails.
    IoResult OpenToUpdate(const std::string& path, Links links = Links::Follow);

    const std::string& Path() const { return path_; }

    IoResult ReadAt(int64_t offset, std::span<char> buffer, size_t& count);
    IoResult Write(std::string_view bytes);
    // Appends the next piece of `source`, from `offset` and not beyond `end`, inside the kernel; a hole stays
    // a hole. Returns its length. After 0 the caller must read and write, which also tells what is wrong.
    int64_t AppendFrom(OpenFile& source, int64_t offset, int64_t end);
    // Keeps the disk busy with what was written so far, so that the Sync at the end is short.
    IoResult WriteBack();
    IoResult WriteAt(int64_t offset, std::string_view bytes);
    // Makes sure of room for the first `size` bytes without changing the size. InvalidFunction where the
    // file system cannot.
    IoResult Reserve(int64_t size);
    IoResult Truncate(int64_t size);
    IoResult Sync();
    IoResult Close();

    IoResult GetStatus(FileStatus& status);
    IoResult GetDetails(FileDetails& details);
    // Its extended attributes alone, for a caller that has the status already.
    IoResult GetExtended(FileDetails& details);
    // Permissions, and as far as the host allows, owner and extended attributes. `current` is what
    // GetStatus says of the file now.
    IoResult SetDetails(const FileDetails& details, const FileStatus& current);
    // Both are given, as some drivers take an access time that is left out as "now" for both.
    IoResult SetTimes(Timestamp accessed, Timestamp modified);
    // Advisory, like the locks of other tools, and held until the file is closed. Waits a while for others
    // to finish; DriveNotReady when they do not. A file system without locks is used without one.
    IoResult Lock(LockKind kind);

private:
    IoResult OpenWith(FileCall call, const std::string& path, int flags, uint32_t permissions);

    Descriptor descriptor_;
    std::string path_;
};

}  // namespace host
