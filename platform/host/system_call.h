// What the host's file calls have in common: injected faults, errors, and paths too long for the kernel.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/host/host_files.h"

namespace host {

IoResult InjectedFault(FileCall call, const std::string& path);
IoResult ResultOfError(int error, FileCall call);
FileStatus StatusOf(const struct stat& status);
// File systems without owners and permissions refuse to set them; that is no failure of the file.
int UnlessUnsupported(int result);

// Runs a system call that returns a negative number on failure.
template <typename Function>
IoResult SystemCall(FileCall call, const std::string& path, Function function) {
    if (const IoResult fault = InjectedFault(call, path); dos::Failed(fault)) return fault;
    while (function() < 0) {
        if (errno != EINTR) return ResultOfError(errno, call);
    }
    return IoResult::Ok;
}

// The descriptor of the held directory that `path` names, if it is one.
std::optional<int> HeldDescriptor(const std::string& path);

// Whether the file system of `path`, which is on `device`, gives each spelling of a name a number of its own,
// as FUSE drivers that number files by lookup do. A held directory above it on the same device answers for
// it, so that a walk asks once per directory.
bool NumbersEachSpelling(const std::string& path, uint64_t device);
// The spelling that was found for the held directory just above `path`, if it was, on `device`; `path` names
// an entry in it.
const std::string* HeldSpelling(const std::string& path, uint64_t device);
// Keeps what was found for the held directory `descriptor`, on `device`.
void KeepHeldSpelling(int descriptor, uint64_t device, const std::string& spelling);
// The name under which the held directory `directory` lists `name`, where what was read and written in it
// while it was held tells.
std::optional<std::string> KnownStoredName(const std::string& directory, std::string_view name);
// What reading `directory` found, kept where it is held.
void KeepListing(const std::string& directory, const std::vector<DirectoryEntry>& entries);
enum class Listing {
    Added,    // a name that was new to the directory, made by a call that fails where it exists
    Removed,  // the name as it was given
    Changed,  // made or replaced where it may have existed
};
// After a call on `path` that succeeded: keeps what is known of the names of its directory where it is held.
void NoteEntry(const std::string& path, Listing change);
// The number that the stand-in of NumberEachSpelling gives the file at `path` in `status`.
void NumberSpelling(const std::string& path, FileStatus& status);
// Where the stand-in of NumberEachSpelling finds `path`, ignoring case; empty elsewhere.
std::string FoundIgnoringCase(const std::string& path);
// Which of the names in a directory a file system that ignores case finds for `name`: the same spelling, or
// else the only one that differs from it by case alone. Where letters that share a capital (dotless i and i,
// long s and s) make several alike, the one that differs only by letters that are each other's capital, as
// exFAT keeps the others apart. Null where none or several.
const std::string* StoredIgnoringCase(const std::vector<std::string>& names, std::string_view name);
// `text` with each letter that has a capital whose small letter it is in that capital: the names that exFAT
// finds as one come out alike. A byte that starts no character stays as it is.
std::string InCapitals(std::string_view text);

// A path that the kernel accepts: one over its limit goes through a directory opened on the way, and one
// below a held directory through that. The calls that take a directory and a path relative to it are
// spared the detour through /proc.
class ShortPath {
public:
    explicit ShortPath(const std::string& path);
    ShortPath(const ShortPath&) = delete;
    ShortPath& operator=(const ShortPath&) = delete;
    operator const char*() const;
    int Directory() const { return at_; }
    const char* Relative() const { return relative_; }

private:
    // What the stand-in of NumberEachSpelling finds, ignoring case.
    std::string found_;
    const std::string& path_;
    mutable std::string shortened_;
    Descriptor directory_;
    int at_;
    // Within `path_` or `shortened_`.
    const char* relative_;
};

}  // namespace host
