#include "platform/host/system_call.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <utility>

namespace host {
namespace {

FileFaults Faults;

}  // namespace

void InjectFileFaults(FileFaults faults) { Faults = std::move(faults); }

IoResult InjectedFault(FileCall call, const std::string& path) {
    return Faults ? Faults(call, path) : IoResult::Ok;
}

IoResult ResultOfError(int error, FileCall call) {
    switch (error) {
        case ENOENT: return IoResult::FileNotFound;
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG: return IoResult::PathNotFound;
        case EMFILE:
        case ENFILE: return IoResult::TooManyOpenFiles;
        case EBADF: return IoResult::InvalidHandle;
        case EXDEV: return IoResult::NotSameDevice;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return IoResult::DiskFull;
        case EROFS: return IoResult::WriteProtected;
        case ENODEV:
        case ENXIO:
        case ENOMEDIUM:
        case ENOTCONN:
        case ESTALE: return IoResult::DriveNotReady;
        case EIO:
            return call < FileCall::Create || call == FileCall::Read ? IoResult::ReadFault
                                                                     : IoResult::WriteFault;
        default: return IoResult::AccessDenied;
    }
}

FileStatus StatusOf(const struct stat& status) {
    const FileKind kind = S_ISREG(status.st_mode)   ? FileKind::Regular
                          : S_ISDIR(status.st_mode) ? FileKind::Directory
                          : S_ISLNK(status.st_mode) ? FileKind::Link
                                                    : FileKind::Special;
    return {kind,
            status.st_size,
            status.st_mode & ALLPERMS,
            status.st_uid,
            status.st_gid,
            {status.st_mtim.tv_sec, status.st_mtim.tv_nsec},
            {status.st_dev, status.st_ino},
            status.st_blocks * S_BLKSIZE};
}

int UnlessUnsupported(int result) {
    return result < 0 && (errno == EPERM || errno == ENOTSUP || errno == ENOSYS) ? 0 : result;
}

ShortPath::ShortPath(const std::string& path) : path_(path) {
    if (path.size() < PATH_MAX) return;
    std::string rest = path;
    while (rest.size() >= PATH_MAX) {
        const size_t cut = rest.rfind('/', PATH_MAX - 1);
        if (cut == std::string::npos) return;
        Descriptor next(open(rest.substr(0, cut).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        // The whole path is then handed over, and refused.
        if (next.Number() < 0) return;
        directory_ = std::move(next);
        rest = "/proc/self/fd/" + std::to_string(directory_.Number()) + rest.substr(cut);
    }
    shortened_ = rest;
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    std::swap(number_, other.number_);
    return *this;
}

Descriptor::~Descriptor() {
    const int error = errno;
    if (number_ >= 0) close(number_);
    errno = error;
}

int Descriptor::Release() { return std::exchange(number_, -1); }

}  // namespace host
