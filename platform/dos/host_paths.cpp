/*
 * Turns DOS paths into host paths and back. Towards the host, Locate picks the volume, which
 * resolves the names. Towards DOS, a directory is matched against the roots of the mounted host
 * drives, and each name below the root is asked of the NameTable of its parent. Looking a path up
 * can therefore change shared state: it may bind a new alias, or mount a drive for a directory
 * that needs a letter of its own.
 */
#include "platform/dos/host_paths.h"

#include "platform/base/code_page.h"
#include "platform/base/names.h"
#include "platform/dos/drives.h"
#include "platform/dos/host_names.h"
#include "platform/dos/host_volume.h"

namespace dos {
namespace {

constexpr size_t MAX_DIRECTORY_LENGTH = 64;
constexpr char FIRST_HOST_DRIVE = 'C';

// The DOS path of `hostPath` on one drive, when it lies there.
std::optional<std::string> PathOnDrive(char drive, const std::string& hostPath) {
    const auto* volume = dynamic_cast<const HostVolume*>(VolumeOf(drive));
    if (!volume) return std::nullopt;
    if (hostPath == volume->Root()) return std::string{drive, ':', '\\'};
    // The separator joined to the root keeps a drive on /data/a from claiming /data/ab.
    if (!hostPath.starts_with(host::JoinPath(volume->Root(), ""))) return std::nullopt;
    const std::string parent = host::ParentPath(hostPath);
    return WithBackslash(*PathOnDrive(drive, parent)) +
           NameTable::Of(parent).DosName(host::LastName(hostPath));
}

bool ExistsOnHost(const std::string& hostPath) {
    host::FileStatus status;
    return !Failed(host::GetStatus(hostPath, host::Links::Keep, status));
}

// A name that the code page cannot spell would become another, which may be another file's: none then.
std::optional<std::string> TypedName(std::string_view utf8) {
    std::string name = pc::FromUtf8(utf8);
    return pc::ToUtf8(name) == utf8 ? std::optional(std::move(name)) : std::nullopt;
}

// What does not exist at the end of the path is taken as the user typed it.
std::optional<std::string> DosPathOf(const std::string& hostPath) {
    // Directories are resolved through links, since drive roots are compared as text; a link to a
    // file keeps its own name under the resolved parent.
    if (std::string real; host::IsDirectory(hostPath) && !Failed(host::ResolvePath(hostPath, real))) {
        return DosPathOfDirectory(real);
    }
    const std::string hostParent = host::ParentPath(hostPath);
    const auto parent = hostParent == hostPath ? std::nullopt : DosPathOf(hostParent);
    if (!parent) return std::nullopt;
    const std::string name = host::LastName(hostPath);
    const auto directory = ExistsOnHost(hostPath) ? HostPathOf(*parent) : std::nullopt;
    if (directory) return WithBackslash(*parent) + NameTable::Of(*directory).DosName(name);
    const auto typed = TypedName(name);
    return typed ? std::optional(WithBackslash(*parent) + *typed) : std::nullopt;
}

}  // namespace

std::optional<std::string> HostPathOf(std::string_view path) {
    const Location place = Locate(path);
    return place.volume ? place.volume->HostPath(place.names) : std::nullopt;
}

std::optional<std::string> DosPathOfDirectory(const std::string& hostDirectory) {
    // Of the drives that hold the directory, the one with the longest root gives the shortest path.
    char nearest = 0;
    size_t longestRoot = 0;
    for (char drive = FIRST_HOST_DRIVE; drive <= 'Z'; ++drive) {
        const auto* volume = dynamic_cast<const HostVolume*>(VolumeOf(drive));
        if (volume && volume->Root().size() > longestRoot &&
            host::JoinPath(hostDirectory, "").starts_with(host::JoinPath(volume->Root(), ""))) {
            nearest = drive;
            longestRoot = volume->Root().size();
        }
    }
    const auto path = PathOnDrive(nearest, hostDirectory);
    if (path && path->size() <= MAX_DIRECTORY_LENGTH) return path;

    // As the root of its own drive the directory has a path of three characters, such as E:\, and
    // the drive stays mounted afterwards.
    for (char drive = FIRST_HOST_DRIVE; drive <= 'Z'; ++drive) {
        if (VolumeOf(drive)) continue;
        Mount(drive, std::make_unique<HostVolume>(hostDirectory));
        return PathOnDrive(drive, hostDirectory);
    }
    // With every letter taken, a path over the limit is still returned, and nothing for a
    // directory on no drive.
    return path;
}

std::optional<std::string> PathOfArgument(const std::string& argument) {
    if (argument.empty()) return std::nullopt;
    const bool absolute = argument.starts_with('/');
    const std::string hostPath =
        absolute ? argument : host::JoinPath(HostPathOf(".").value_or("/"), argument);
    // What exists wins over a reading as a switch: /etc is a path where that directory exists,
    // while /s is a switch unless the host root has an entry of that name. /tmp/new.txt has a
    // second slash, so it is taken as a host path even before it exists.
    if (ExistsOnHost(hostPath)) return DosPathOf(hostPath);
    if (argument.rfind('/') == 0) return std::nullopt;
    const bool isHostPath = !HasDrive(argument) && argument.find('/') != std::string::npos;
    return isHostPath ? DosPathOf(hostPath) : TypedName(argument);
}

std::string ListedPath(std::string_view path) {
    Location place = Locate(path);
    VolumePath reached;
    for (std::string& name : place.names) {
        // The lookup goes by the names as given; only the result gets the listed ones, and a name
        // that does not exist stays as it was.
        reached.push_back(name);
        const auto hostPath = place.volume ? place.volume->HostPath(reached) : std::nullopt;
        if (hostPath && ExistsOnHost(*hostPath)) {
            // A name that is known is left as it is bound: an own name stays one that lapses with its file.
            NameTable& table = NameTable::Of(host::ParentPath(*hostPath));
            const std::string known = table.KnownName(host::LastName(*hostPath));
            name = known.empty() ? table.DosName(host::LastName(*hostPath)) : known;
        }
    }
    return path.ends_with('\\') ? WithBackslash(place.FullPath()) : place.FullPath();
}

std::string ListedName(std::string_view path) {
    const std::string asked = SplitPath(path).FileName();
    const auto hostPath = HostPathOf(path);
    if (!hostPath) return asked;
    const std::string directory = host::ParentPath(*hostPath);
    const std::string stored = host::StoredName(directory, host::LastName(*hostPath));
    return stored == host::LastName(*hostPath) ? asked : NameTable::Of(directory).DosName(stored);
}

std::string RealName(std::string_view path) {
    const auto hostPath = HostPathOf(path);
    return hostPath ? UpperCase(host::LastName(*hostPath)) : SplitPath(path).FileName();
}

std::string RealExtension(std::string_view path) { return std::string(HostExtension(RealName(path))); }

// DosName also binds the name before the copy exists, so creating the file under the returned name
// gives it the source's host spelling, say Report.txt rather than report.txt. A source without a
// host name keeps its DOS name.
std::string NameOfCopy(const FileInfo& source, std::string_view directory) {
    const auto to = source.hostName.empty() ? std::nullopt : HostPathOf(directory);
    return to ? NameTable::Of(*to).DosName(source.hostName) : source.name;
}

std::string NameOfCopy(std::string_view source, std::string_view directory) {
    FileInfo named{.name = SplitPath(source).FileName()};
    if (const auto hostPath = HostPathOf(source)) named.hostName = host::LastName(*hostPath);
    return NameOfCopy(named, directory);
}

}  // namespace dos
