#include "platform/host/system_call.h"

#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cwctype>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace host {
namespace {

FileFaults Faults;

// What statfs tells of every FUSE file system, fuseblk included.
constexpr decltype(statfs::f_type) FUSE_MAGIC = 0x65735546;

struct Held {
    std::string path;
    int descriptor;
    // Found out when first asked.
    std::optional<std::pair<uint64_t, bool>> numbering;        // its device, and whether it numbers spellings
    std::optional<std::pair<uint64_t, std::string>> spelling;  // its device, and the spelling of its path
    // As it lists them, once it has been read while held, and kept up to date with what is written in it
    // here.
    std::optional<std::unordered_set<std::string>> names;
};
// Innermost last, as walks go down. Never destroyed, since a directory held by a file kept for the next
// save may be let go only as the program ends.
std::vector<Held>& HeldDirectories = *new std::vector<Held>;

std::string DescriptorPath(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

// The innermost held directory that `path` lies below, and where the rest of the path begins.
Held* HeldAbove(const std::string& path, size_t& rest) {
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

// The latest hold of the directory `path`, however its end is written.
Held* HeldAt(std::string_view path) {
    const auto bare = [](std::string_view name) {
        while (name.size() > 1 && name.ends_with('/')) name.remove_suffix(1);
        return name;
    };
    const auto held = std::ranges::find_if(HeldDirectories.rbegin(), HeldDirectories.rend(),
                                           [&](const Held& each) { return bare(each.path) == bare(path); });
    return held == HeldDirectories.rend() ? nullptr : &*held;
}

// Below this directory the stand-in looks names up ignoring case and numbers each spelling apart.
std::string SpellingStandIn;

bool IsBelow(const std::string& path, const std::string& directory) {
    return path.size() > directory.size() && path.starts_with(directory) && path[directory.size()] == '/';
}

// Whether the stand-in plays a file system that numbers spellings at `path`, where ".." is no name but a way
// out, as at a mount.
std::optional<std::string> StandInSpelling(const std::string& path) {
    if (SpellingStandIn.empty() || !(path == SpellingStandIn || IsBelow(path, SpellingStandIn))) {
        return std::nullopt;
    }
    std::string spelling;
    for (size_t start = 1; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name(path.data() + start, end - start);
        if (name == "..") {
            spelling.resize(spelling.rfind('/') == std::string::npos ? 0 : spelling.rfind('/'));
        } else if (!name.empty() && name != ".") {
            spelling.append("/").append(name);
        }
        start = end + 1;
    }
    if (!(spelling == SpellingStandIn || IsBelow(spelling, SpellingStandIn))) return std::nullopt;
    return spelling;
}

bool OnFuse(int statResult, const struct statfs& found) {
    return statResult == 0 && found.f_type == FUSE_MAGIC;
}

}  // namespace

std::string FoundIgnoringCase(const std::string& path) {
    if (SpellingStandIn.empty() || !IsBelow(path, SpellingStandIn)) return "";
    std::string found = SpellingStandIn;
    for (size_t start = SpellingStandIn.size() + 1; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name(path.data() + start, end - start);
        std::vector<std::string> names;
        const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(found.c_str()), closedir);
        for (const dirent* entry; directory && (entry = readdir(directory.get()));) {
            names.emplace_back(entry->d_name);
        }
        const std::string* stored = StoredIgnoringCase(names, name);
        found.append("/").append(stored ? *stored : name);
        start = end + 1;
    }
    return found;
}

void NumberEachSpelling(const std::string& directory) { SpellingStandIn = directory; }

bool NumbersEachSpelling(const std::string& path, uint64_t device) {
    if (!SpellingStandIn.empty() && StandInSpelling(path)) return true;
    // A file system keeps its device number while a directory in it is held, even when it is unmounted, so
    // what one held directory found out holds for the whole device.
    for (const Held& held : HeldDirectories) {
        if (held.numbering && held.numbering->first == device) return held.numbering->second;
    }
    size_t rest = 0;
    Held* held = HeldDirectories.empty() ? nullptr : HeldAbove(path, rest);
    if (held && !held->numbering) {
        struct stat status {};
        struct statfs system {};
        if (fstat(held->descriptor, &status) == 0) {
            held->numbering.emplace(status.st_dev, OnFuse(fstatfs(held->descriptor, &system), system));
        }
    }
    if (held && held->numbering && held->numbering->first == device) return held->numbering->second;
    struct statfs system {};
    return OnFuse(statfs(ShortPath(path), &system), system);
}

const std::string* HeldSpelling(const std::string& path, uint64_t device) {
    size_t rest = 0;
    const Held* held = HeldDirectories.empty() ? nullptr : HeldAbove(path, rest);
    const bool inside = held && held->spelling && held->spelling->first == device;
    return inside && path.find('/', rest) == std::string::npos ? &held->spelling->second : nullptr;
}

void KeepHeldSpelling(int descriptor, uint64_t device, const std::string& spelling) {
    const auto held = std::ranges::find(HeldDirectories, descriptor, &Held::descriptor);
    if (held != HeldDirectories.end()) held->spelling.emplace(device, spelling);
}

std::optional<std::string> KnownStoredName(const std::string& directory, std::string_view name) {
    const Held* held = HeldDirectories.empty() ? nullptr : HeldAt(directory);
    if (!held || !held->names) return std::nullopt;
    if (const auto stored = held->names->find(std::string(name)); stored != held->names->end())
        return *stored;
    const std::vector<std::string> names(held->names->begin(), held->names->end());
    const std::string* stored = StoredIgnoringCase(names, name);
    return stored ? std::optional(*stored) : std::nullopt;
}

void KeepListing(const std::string& directory, const std::vector<DirectoryEntry>& entries) {
    if (Held* held = HeldDirectories.empty() ? nullptr : HeldAt(directory)) {
        held->names.emplace(entries.size());
        for (const DirectoryEntry& entry : entries) held->names->insert(entry.name);
    }
}

void NoteEntry(const std::string& path, Listing change) {
    Held* held = HeldDirectories.empty() ? nullptr : HeldAt(ParentPath(path));
    if (!held || !held->names) return;
    const std::string name = LastName(path);
    // A name that the host accepted as new is stored as it was given. One that went under another
    // spelling, or that may have been written over one, leaves the directory to be read again.
    if (change == Listing::Added) {
        held->names->insert(name);
    } else if (change == Listing::Changed || held->names->erase(name) == 0) {
        held->names.reset();
    }
}

void NumberSpelling(const std::string& path, FileStatus& status) {
    const auto spelling = SpellingStandIn.empty() ? std::nullopt : StandInSpelling(path);
    if (!spelling) return;
    // FNV-1a of the spelling, so that two spellings of one file differ and one file under a name keeps its
    // number.
    uint64_t hash = 0xCBF29CE484222325;
    for (const unsigned char c : *spelling) hash = (hash ^ c) * 0x100000001B3;
    status.identity.inode ^= hash;
}

namespace {

// The next character of `text`, decoded from UTF-8 and taken off it; a byte that starts no character
// stands for itself.
wint_t NextLetter(std::string_view& text) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(0);
    const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    wint_t character = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t at = 1; at < length; ++at) {
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) {
            text.remove_prefix(1);
            return lead;
        }
        character = character << 6 | (byte(at) & 0x3F);
    }
    text.remove_prefix(length);
    return character;
}

locale_t Unicode() {
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return unicode;
}

// Whether the names are alike, letter by letter, as `alike` compares two letters in `unicode`.
template <typename Alike>
bool AlikeByLetters(std::string_view one, std::string_view other, Alike alike) {
    const locale_t unicode = Unicode();
    while (!one.empty() && !other.empty()) {
        const wint_t a = NextLetter(one), b = NextLetter(other);
        if (a != b && (!unicode || !alike(a, b, unicode))) return false;
    }
    return one.empty() && other.empty();
}

// Whether two names are the same to a file system that ignores case: each letter in upper case, as exFAT
// compares them.
bool SameIgnoringCase(std::string_view one, std::string_view other) {
    return AlikeByLetters(one, other, [](wint_t a, wint_t b, locale_t unicode) {
        return towupper_l(a, unicode) == towupper_l(b, unicode);
    });
}

}  // namespace

std::string InCapitals(std::string_view text) {
    const locale_t unicode = Unicode();
    std::string capitals;
    while (!text.empty()) {
        const std::string_view rest = text;
        const wint_t letter = NextLetter(text);
        const wint_t capital = unicode ? towupper_l(letter, unicode) : letter;
        if (capital == letter || towlower_l(capital, unicode) != letter || capital >= 0x110000) {
            capitals.append(rest.substr(0, rest.size() - text.size()));
        } else if (capital < 0x80) {
            capitals += static_cast<char>(capital);
        } else {
            const size_t length = capital < 0x800 ? 2 : capital < 0x10000 ? 3 : 4;
            capitals += static_cast<char>((0xF00 >> length) | (capital >> (6 * (length - 1))));
            for (size_t at = length - 1; at-- > 0;) {
                capitals += static_cast<char>(0x80 | ((capital >> (6 * at)) & 0x3F));
            }
        }
    }
    return capitals;
}

const std::string* StoredIgnoringCase(const std::vector<std::string>& names, std::string_view name) {
    if (const auto spelt = std::ranges::find(names, name); spelt != names.end()) return &*spelt;
    const auto capitals = [](std::string_view one, std::string_view other) {
        return AlikeByLetters(one, other, [](wint_t a, wint_t b, locale_t unicode) {
            return towupper_l(a, unicode) == b || towupper_l(b, unicode) == a;
        });
    };
    for (const auto same : {SameIgnoringCase, +capitals}) {
        const auto alike = [&](const std::string& stored) { return same(stored, name); };
        if (std::ranges::count_if(names, alike) == 1) return &*std::ranges::find_if(names, alike);
    }
    return nullptr;
}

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
        case EDQUOT: return IoResult::DiskFull;
        case EFBIG: return IoResult::FileTooLarge;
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
            {status.st_atim.tv_sec, status.st_atim.tv_nsec},
            {status.st_dev, status.st_ino},
            status.st_blocks * S_BLKSIZE,
            {status.st_ctim.tv_sec, status.st_ctim.tv_nsec}};
}

int UnlessUnsupported(int result) {
    return result < 0 && (errno == EPERM || errno == ENOTSUP || errno == ENOSYS) ? 0 : result;
}

ShortPath::ShortPath(const std::string& given)
    : found_(SpellingStandIn.empty() ? std::string() : FoundIgnoringCase(given)),
      path_(found_.empty() ? given : found_),
      at_(AT_FDCWD),
      relative_(path_.c_str()) {
    const std::string& path = path_;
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

IoResult HeldDirectory::Open(const std::string& path, Links links) {
    // A directory that is held already, and that links may lead to, is held again as it was reached then,
    // not as its name leads now.
    const std::optional<int> again = links == Links::Follow ? HeldDescriptor(path) : std::nullopt;
    const IoResult result = SystemCall(FileCall::Open, path, [&] {
        const ShortPath reach(path);
        const int number =
            again ? openat(*again, ".", O_PATH | O_DIRECTORY | O_CLOEXEC)
                  : openat(reach.Directory(), reach.Relative(),
                           O_PATH | O_DIRECTORY | O_CLOEXEC | (links == Links::Keep ? O_NOFOLLOW : 0));
        if (number >= 0) descriptor_ = Descriptor(number);
        return number;
    });
    if (!dos::Failed(result)) {
        HeldDirectories.push_back({path, descriptor_.Number()});
        path_ = path;
    }
    return result;
}

IoResult HeldDirectory::GetStatus(FileStatus& status) const {
    struct stat found {};
    if (fstat(descriptor_.Number(), &found) < 0) return ResultOfError(errno, FileCall::Status);
    status = StatusOf(found);
    NumberSpelling(path_, status);
    return IoResult::Ok;
}

HeldDirectory::~HeldDirectory() {
    // Walks let go of the innermost first, so it is looked for from that end.
    const auto held = std::ranges::find(HeldDirectories.rbegin(), HeldDirectories.rend(),
                                        descriptor_.Number(), &Held::descriptor);
    if (held != HeldDirectories.rend()) HeldDirectories.erase(std::next(held).base());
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
