// Searching directories and changing their entries. These calls act on a link itself, never on what it
// points to, and no attribute stands in their way: asking about a read-only file is up to the program.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dos/drives.h"
#include "platform/dos/volume.h"

namespace dos {

// A search that failed may still hold some entries. One that the program stopped holds none, so that
// nothing is done to a directory as if it held only what was read of it.
struct Listing {
    std::vector<FileInfo> entries;
    IoResult result = IoResult::Ok;
    bool stopped = false;
};

// Whether a listing may be stopped between the pieces of a large directory.
enum class Reading {
    Stoppable,
    Whole,
};
// Asked between those pieces; true stops the listing.
void StopListingsWhen(std::function<bool()> stop);

// Every kind of entry that matches a path such as C:\DOCS\*.TXT; never ".", ".." or the label.
Listing Search(std::string_view pattern, Listed listed = Listed::Fully, Reading reading = Reading::Stoppable);
// The directories in `directory` that are neither hidden nor system, and the links to such.
Listing Subdirectories(std::string_view directory, Reading reading = Reading::Stoppable);

// Also finds what cannot be opened: a dangling link, a pipe, a file without read permission.
std::optional<FileInfo> Describe(std::string_view path);
std::optional<FileInfo> Describe(const Location& place);
// Nothing where the name no longer leads to the entry that its directory listed: where the file system
// ignores case, the name of a file that has gone reaches its twin.
std::optional<FileInfo> DescribeListed(std::string_view path);

IoResult SetAttributes(std::string_view path, Attributes attributes);
IoResult Erase(std::string_view path);
// NotSameDevice between drives, and between file systems within one drive.
IoResult Rename(std::string_view from, std::string_view to, Overwrite overwrite = Overwrite::Never);
IoResult MakeDirectory(std::string_view path);
IoResult RemoveDirectory(std::string_view path);

// A walk over a tree holds each of its directories while it is inside, so that a directory that is swapped
// for a link meanwhile does not lead it out of the tree.
class HeldDirectory {
public:
    // Where links are followed, a link to a directory is held as the directory that it leads to now.
    explicit HeldDirectory(std::string_view path, host::Links links = host::Links::Keep);
    // False when `path` is no directory now, or a link that is not followed: the walk must not go in.
    bool Entered() const { return hold_ != nullptr; }
    // Where drives overlap, one directory may be reached by two paths.
    std::optional<host::FileIdentity> Identity() const { return hold_ ? hold_->Identity() : std::nullopt; }

private:
    std::unique_ptr<DirectoryHold> hold_;
};

// Holds the directory that a file is to be written into, from the moment its name is asked about or
// accepted until the write has committed: a link that takes the place of that directory, or of one above it,
// meanwhile does not lead the write elsewhere. A link to a directory that the name goes through now is held
// as the directory that it leads to.
class HeldDestination {
public:
    explicit HeldDestination(std::string_view path);

private:
    HeldDirectory directory_;
};

// Whether both paths lead to one file or directory, through whatever drives and links.
bool SameFile(std::string_view first, std::string_view second);
// Whether `path`, which need not exist yet, is `directory` or lies below it, through whatever drives and
// links.
bool LiesWithin(std::string_view path, std::string_view directory);
// Whether the entry has a name besides the one that is listed: on the host, or on a diskette.
bool HasLongName(std::string_view path);

}  // namespace dos
