// What stands behind a drive letter: a host directory or a diskette. Programs use files.h instead.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/io_result.h"
#include "platform/dos/file_info.h"
#include "platform/host/host_files.h"

namespace dos {

// The upper-case names that lead from the root to an entry.
using VolumePath = std::vector<std::string>;

enum class DriveKind { Removable, Fixed, Remote };

enum class CreateMode {
    New,      // the name must be free
    Private,  // the same, and only its owner may read it
    Replace,  // takes the place of whatever file or link has the name
    Save,     // new contents for a file: goes through a link, keeps its details, and respects read-only;
              // under a free name they take the model's access, never its time
    Collect,  // a file made from others: takes the place of a link, or of a file that is not read-only, but
              // never writes into it or takes its details, and only its owner may read it
};

enum class Durability { Cached, OnDisk };
enum class Overwrite { Never, Allowed };

// What a copy takes over from its source.
class FileSource;

struct FileDetails {
    Attributes attributes = 0;
    PackedTime time = 0;
    std::optional<host::FileDetails> onHost;
    // Which host file it is, for contents that were read from it to be saved: a save goes into it only for as
    // long as its name leads there. It is held open meanwhile, so that its number passes to no other file.
    std::optional<host::FileIdentity> identity;
    std::shared_ptr<FileSource> held;
    // The directory that it lies in, held likewise, so that a save by its name reaches that directory even
    // where a link has taken the place of it or of one above it since.
    std::shared_ptr<host::HeldDirectory> directory;
};

// An open file being read.
class FileSource {
public:
    virtual ~FileSource() = default;
    // `count` is less than the buffer's size only at the end of the file.
    virtual IoResult ReadAt(int64_t offset, std::span<char> buffer, size_t& count) = 0;
    virtual IoResult Size(int64_t& size) = 0;
    virtual IoResult Details(FileDetails& details) = 0;
    virtual host::OpenFile* HostFile() { return nullptr; }
    // Whether its name now stands for other contents than were read, or for nothing.
    virtual bool Changed() { return false; }
};

// A file being written. Destroyed without a successful Commit it leaves nothing, and an older file whole.
class FileSink {
public:
    virtual ~FileSink() = default;
    virtual IoResult Write(std::string_view bytes) = 0;
    virtual IoResult Commit(std::optional<Attributes> attributes, Durability durability) = 0;
    virtual host::OpenFile* HostFile() { return nullptr; }
    // After a save: the file that now holds the contents, on a host drive.
    virtual void Identify(FileDetails& details) {
        details.identity.reset();
        details.held.reset();
        details.directory.reset();
    }
};

// Keeps a directory of a walk open for as long as it lives; see Volume::Hold.
class DirectoryHold {
public:
    virtual ~DirectoryHold() = default;
    // Nothing on a diskette, where drives cannot overlap.
    virtual std::optional<host::FileIdentity> Identity() const { return std::nullopt; }
};

// A directory of many entries is listed in pieces. Between them the PC takes in its input, so that
// Ctrl-Break or a signal ends the program at once, and a listing that may be stopped asks the program
// whether to stop. False once the listing under way has been stopped.
bool ListingGoesOn();
// The same, asking nothing.
bool ListingStopped();
// Asks ListingGoesOn once for each piece of the entries that it is told of.
class ListingPace {
public:
    static constexpr size_t ENTRIES_PER_PIECE = 1024;
    bool GoesOn() { return ++count_ % ENTRIES_PER_PIECE != 0 || ListingGoesOn(); }

private:
    size_t count_ = 0;
};

// Lets a listing pass over entries before the cost of describing them.
using EntryFilter = std::function<bool(std::string_view name, bool mayBeDirectory)>;

// How much of its entries' attributes a listing tells.
enum class Listed {
    Fully,
    // Without hidden, system and archive, which a host directory keeps in a place of their own: for a walk
    // that reads them from each file that it opens, and would otherwise ask the host twice.
    WithoutStoredAttributes,
};

class Volume {
public:
    virtual ~Volume() = default;

    virtual DriveKind Kind() const = 0;
    virtual std::string Label() = 0;
    virtual IoResult FreeSpace(const VolumePath& directory, int64_t& bytes) = 0;

    // Never lists ".", ".." or the label.
    virtual IoResult List(const VolumePath& directory, const EntryFilter& wanted, Listed listed,
                          std::vector<FileInfo>& entries) = 0;
    virtual IoResult Describe(const VolumePath& path, FileInfo& info) = 0;
    // The same, for the entry that the directory listed under that name and no other.
    virtual IoResult DescribeListed(const VolumePath& path, FileInfo& info) { return Describe(path, info); }

    // Where `links` are kept, a link is not opened at all.
    virtual IoResult Open(const VolumePath& path, host::Links links, std::unique_ptr<FileSource>& source) = 0;
    // With a `model` the file gets those details instead of fresh ones.
    virtual IoResult Create(const VolumePath& path, CreateMode mode, const FileDetails* model,
                            std::unique_ptr<FileSink>& sink) = 0;

    virtual IoResult SetAttributes(const VolumePath& path, Attributes attributes) = 0;
    virtual IoResult Erase(const VolumePath& path) = 0;
    virtual IoResult Rename(const VolumePath& from, const VolumePath& to, Overwrite overwrite) = 0;
    virtual IoResult MakeDirectory(const VolumePath& path) = 0;
    virtual IoResult RemoveDirectory(const VolumePath& path) = 0;

    // Whether a diskette's entry has a long name beside its short one, as other systems write them.
    virtual bool HasLongName(const VolumePath&) { return false; }
    // Holds `path` open while a walk is in it: what lies below is reached through the directory that was
    // opened, never again by its name. Nothing when `path` is not a directory now, a link included, unless
    // links are followed: then a link is held as the directory that it leads to now.
    virtual std::unique_ptr<DirectoryHold> Hold(const VolumePath& path, host::Links links);

    // Where the entry is, or would be created, on the host; nothing on a diskette.
    virtual std::optional<std::string> HostPath(const VolumePath&) { return std::nullopt; }
    // Both diskette drives may be given the same image.
    virtual bool HoldsSameDiskAs(const Volume&) const { return false; }
    // Tells one diskette from another, also when both have been in the same drive; nothing elsewhere.
    virtual std::optional<host::FileIdentity> Medium() const { return std::nullopt; }
    // Forgets whatever was remembered of the medium.
    virtual void Reset() {}
};

}  // namespace dos
