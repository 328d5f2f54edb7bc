// Drive letters, the current drive and directories, and the way from a DOS path to its volume.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/volume.h"

namespace dos {

void UnmountAll();
void Mount(char drive, std::unique_ptr<Volume> volume);
// Null when there is no such drive.
Volume* VolumeOf(char drive);

std::optional<DriveKind> KindOfDrive(char drive);
std::string VolumeLabelOf(char drive);
// Free bytes where `directory` lies ("C:" is that drive's current one); -1 when the drive cannot be read, and
// `UNKNOWN_FREE_SPACE` where the file system keeps no count.
int64_t DiskFree(std::string_view directory);
inline constexpr int64_t UNKNOWN_FREE_SPACE = host::UNKNOWN_FREE_SPACE;
void ResetDisks();
// Two letters may stand for one diskette.
bool SameDisk(char drive, char other);
// Nothing for a drive that is not a diskette drive, or is empty.
std::optional<host::FileIdentity> MediumIn(char drive);

char CurrentDrive();
// A full path, without a trailing backslash unless it is a root.
std::string CurrentDirectory(char drive);
// Makes the drive and directory current, even a directory that has vanished: relative names must then
// fail, and not land in the previous directory. The result tells whether it is there.
IoResult ChangeDirectory(std::string_view path);

// The full path in upper case, with "." and ".." resolved. A trailing backslash stays. Nothing is cut.
std::string ExpandPath(std::string_view path);

struct Location {
    char drive = 0;
    Volume* volume = nullptr;
    VolumePath names;

    std::string FullPath() const;
};
Location Locate(std::string_view path);
// The same for a place that has been located.
int64_t DiskFree(const Location& directory);

}  // namespace dos
