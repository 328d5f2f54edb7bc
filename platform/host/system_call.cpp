#include "platform/host/system_call.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace host {
namespace {

FileFaults Faults;

struct Held {
    std::string path;
    int descriptor;
};
// Innermost last, as walks go down.
std::vector<Held> HeldDirectories;

std::string DescriptorPath(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

// The innermost held directory that `path` lies below, and where the rest of the path begins.
const Held* HeldAbove(const std::string& path, size_t& rest) {
    for (auto held = HeldDirectories.rbegin(); held != HeldDirectories.rend(); ++held) {
        // The held directory itself is still reached by name: through its descriptor it would be a link.
        if (path.size() > held->path.size() && path.starts_with(held->path) &&
            (held->path.ends_with('/') || path[held->path.size()] == '/')) {
            rest = held->path.size() + (held->path.ends_with('/') ? 0 : 1);
            return &*held;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<int> HeldDescriptor(const std::string& path) {
    // The latest hold, as below.
    const auto held = std::ranges::find(HeldDirectories.rbegin(), HeldDirectories.rend(), path, &Held::path);
    return held == HeldDirectories.rend() ? std::nullopt : std::optional(held->descriptor);
}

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
        // Only attributes and reservations are refused so: by a file system that keeps none.
        case ENOTSUP:
            return call == FileCall::SetExtended || call == FileCall::Reserve ? IoResult::InvalidFunction
                                                                              : IoResult::AccessDenied;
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
            status.st_blocks * S_BLKSIZE,
            {status.st_ctim.tv_sec, status.st_ctim.tv_nsec}};
}

int UnlessUnsupported(int result) {
    return result < 0 && (errno == EPERM || errno == ENOTSUP || errno == ENOSYS) ? 0 : result;
}

ShortPath::ShortPath(const std::string& path) : path_(path), at_(AT_FDCWD), relative_(path.c_str()) {
    size_t restFrom = 0;
    const Held* held = HeldDirectories.empty() ? nullptr : HeldAbove(path, restFrom);
    if (held) {
        at_ = held->descriptor;
        relative_ = path.c_str() + restFrom;
    }
    // Through /proc the path grows by the descriptor's part, which has at most this many characters.
    constexpr size_t LONGEST_DESCRIPTOR_PATH = sizeof "/proc/self/fd/2147483647/";
    if (path.size() - restFrom + (held ? LONGEST_DESCRIPTOR_PATH : 0) < PATH_MAX) return;
    std::string rest = held ? DescriptorPath(at_) + '/' + relative_ : path;
    size_t relativeFrom = held ? rest.size() - (path.size() - restFrom) : 0;
    while (rest.size() >= PATH_MAX) {
        const size_t cut = rest.rfind('/', PATH_MAX - 1);
        if (cut == std::string::npos) break;
        Descriptor next(open(rest.substr(0, cut).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        // The whole path is then handed over, and refused.
        if (next.Number() < 0) break;
        directory_ = std::move(next);
        at_ = directory_.Number();
        rest = DescriptorPath(at_) + rest.substr(cut);
        relativeFrom = DescriptorPath(at_).size() + 1;
    }
    shortened_ = std::move(rest);
    relative_ = &shortened_[relativeFrom];
}

ShortPath::operator const char*() const {
    // Only the calls that take no directory need the way through /proc, so it is made for them alone.
    if (shortened_.empty() && at_ != AT_FDCWD) shortened_ = DescriptorPath(at_) + '/' + relative_;
    return shortened_.empty() ? path_.c_str() : shortened_.c_str();
}

IoResult HeldDirectory::Open(const std::string& path) {
    const IoResult result = SystemCall(FileCall::Open, path, [&] {
        const ShortPath reach(path);
        const int number =
            openat(reach.Directory(), reach.Relative(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (number >= 0) descriptor_ = Descriptor(number);
        return number;
    });
    if (!dos::Failed(result)) HeldDirectories.push_back({path, descriptor_.Number()});
    return result;
}

IoResult HeldDirectory::GetStatus(FileStatus& status) const {
    struct stat found {};
    if (fstat(descriptor_.Number(), &found) < 0) return ResultOfError(errno, FileCall::Status);
    status = StatusOf(found);
    return IoResult::Ok;
}

HeldDirectory::~HeldDirectory() {
    std::erase_if(HeldDirectories, [&](const Held& held) { return held.descriptor == descriptor_.Number(); });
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
