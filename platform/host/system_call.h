// What the host's file calls have in common: injected faults, errors, and paths too long for the kernel.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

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
    const std::string& path_;
    mutable std::string shortened_;
    Descriptor directory_;
    int at_;
    // Within `path_` or `shortened_`.
    const char* relative_;
};

}  // namespace host
