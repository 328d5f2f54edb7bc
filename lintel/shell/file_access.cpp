/*
 * Asks DOS afresh on every call. The two existence tests take up the I/O result through
 * `CheckIoResult`, so a missing name is an ordinary answer, while `OpenForRead` leaves its result
 * to the caller.
 */
#include "lintel/shell/file_access.h"

#include "platform/dos/directory.h"
#include "platform/dos/drives.h"

namespace lintel {

Removability QueryRemovable(char drive) {
    const auto kind = dos::KindOfDrive(drive);
    if (!kind) return Removability::NoSuchDrive;
    if (kind == dos::DriveKind::Remote) return Removability::QueryRefused;
    return kind == dos::DriveKind::Removable ? Removability::Removable : Removability::Fixed;
}

bool FileExists(std::string_view path) {
    dos::File().Open(path);
    return !Failed(CheckIoResult());
}

bool DirectoryExists(std::string_view path) {
    const auto info = dos::Describe(path);
    CheckIoResult();
    return info && info->IsDirectory();
}

IoResult OpenForRead(dos::File& file, std::string_view path) {
    dos::FileDetails details;
    IoResult result = file.Open(path);
    if (!Failed(result)) result = file.Details(details);
    // Reached after a failed open as well, so the previous file's attributes do not linger.
    LastFileAttr = details.attributes;
    return result;
}

}  // namespace lintel
