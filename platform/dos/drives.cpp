/*
 * Keeps a table of mounted drives with each one's directory, and turns DOS paths into a volume
 * plus a list of upper-case names. Locate does that work: it picks the drive, starts from the
 * drive's directory unless the path begins at the root, and applies the names one by one through
 * Step. The other calls that take a path go through it, while VolumeOf answers for a letter alone.
 * The table and the current drive are shared by the whole process, so Mount must come before a
 * path on that drive leads to a volume.
 */
#include "platform/dos/drives.h"

#include <algorithm>
#include <map>

#include "platform/base/names.h"

namespace dos {
namespace {

struct Drive {
    std::unique_ptr<Volume> volume;
    VolumePath directory;
};

std::map<char, Drive> Drives;
char Current = 'C';

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// An empty name comes from doubled separators and changes nothing. ".." at the root stays at the
// root.
void Step(VolumePath& names, std::string_view name) {
    if (name.empty() || name == ".") return;
    if (name == "..") {
        if (!names.empty()) names.pop_back();
        return;
    }
    // "NAME." is NAME with an empty extension.
    if (name.find('.') == name.size() - 1) name.remove_suffix(1);
    // Put in upper case where it lies, as every path is located, most of them several times.
    for (char& c : names.emplace_back(name)) c = UpperCase(c);
}

// Another diskette may not have the directory that was left on its drive; then the drive starts at the root.
const VolumePath& DirectoryOf(char letter) {
    // The index would add an empty drive for an unknown letter, so Locate asks for this only after
    // it has found a volume. The current drive is not checked, which lets a vanished directory
    // stay current as ChangeDirectory left it.
    Drive& drive = Drives[letter];
    if (letter != Current && drive.volume->Kind() == DriveKind::Removable && !drive.directory.empty()) {
        FileInfo info;
        if (Failed(drive.volume->Describe(drive.directory, info)) || !info.IsDirectory()) {
            drive.directory.clear();
        }
    }
    return drive.directory;
}

}  // namespace

void UnmountAll() {
    Drives.clear();
    Current = 'C';
}

// The letter is stored as given while VolumeOf looks it up in upper case, so it must come in upper
// case.
void Mount(char drive, std::unique_ptr<Volume> volume) { Drives[drive] = {std::move(volume), {}}; }

Volume* VolumeOf(char drive) {
    const auto found = Drives.find(UpperCase(drive));
    return found == Drives.end() ? nullptr : found->second.volume.get();
}

std::optional<DriveKind> KindOfDrive(char drive) {
    const Volume* volume = VolumeOf(drive);
    return volume ? std::optional(volume->Kind()) : std::nullopt;
}

std::string VolumeLabelOf(char drive) {
    Volume* volume = VolumeOf(drive);
    return volume ? volume->Label() : "";
}

int64_t DiskFree(std::string_view directory) { return DiskFree(Locate(directory)); }

int64_t DiskFree(const Location& directory) {
    int64_t bytes = 0;
    return directory.volume && !Failed(directory.volume->FreeSpace(directory.names, bytes)) ? bytes : -1;
}

void ResetDisks() {
    for (auto& [letter, drive] : Drives) drive.volume->Reset();
}

bool SameDisk(char drive, char other) {
    const Volume* one = VolumeOf(drive);
    const Volume* another = VolumeOf(other);
    return UpperCase(drive) == UpperCase(other) || (one && another && one->HoldsSameDiskAs(*another));
}

std::optional<host::FileIdentity> MediumIn(char drive) {
    const Volume* volume = VolumeOf(drive);
    return volume ? volume->Medium() : std::nullopt;
}

char CurrentDrive() { return Current; }

std::string CurrentDirectory(char drive) { return Locate(std::string{drive, ':'}).FullPath(); }

IoResult ChangeDirectory(std::string_view path) {
    const Location place = Locate(path);
    if (!place.volume) return Record(IoResult::InvalidDrive);
    // The drive changes before the directory is looked at; only a path without a volume leaves
    // everything as it was.
    Current = place.drive;
    Drives[Current].directory = place.names;
    FileInfo info;
    const IoResult result = place.volume->Describe(place.names, info);
    const bool missing = result == IoResult::FileNotFound || (!Failed(result) && !info.IsDirectory());
    return Record(missing ? IoResult::PathNotFound : result);
}

std::string ExpandPath(std::string_view path) {
    const std::string full = Locate(path).FullPath();
    return !path.empty() && IsSeparator(path.back()) ? WithBackslash(full) : full;
}

std::string Location::FullPath() const {
    std::string path{drive, ':'};
    for (const std::string& name : names) path.append("\\").append(name);
    return names.empty() ? path + '\\' : path;
}

Location Locate(std::string_view path) {
    // With C:\A\B current, "..\x.txt" starts as A, B; ".." takes B away and the last name is
    // added, which gives C:\A\X.TXT. "D:x.txt" starts in D's own directory instead, and "\x.txt"
    // at the root of the current drive.
    Location place{.drive = Current};
    if (HasDrive(path)) {
        place.drive = UpperCase(path[0]);
        path.remove_prefix(2);
    }
    place.volume = VolumeOf(place.drive);
    if (place.volume && (path.empty() || !IsSeparator(path[0]))) place.names = DirectoryOf(place.drive);
    // Room for every name at once, so that the names are not moved each time the list grows: each takes a
    // separator and at least one letter.
    place.names.reserve(place.names.size() + path.size() / 2 + 1);
    while (!path.empty()) {
        const size_t length = std::ranges::find_if(path, IsSeparator) - path.begin();
        Step(place.names, path.substr(0, length));
        path.remove_prefix(std::min(length + 1, path.size()));
    }
    return place;
}

}  // namespace dos
