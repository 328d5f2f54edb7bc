/*
 * Each value is kept with the letter of the drive it was read from; asking for another drive
 * replaces both.
 */
#include "lintel/shell/drive_caches.h"

#include "platform/dos/drives.h"

namespace lintel {
namespace {

// Equals no drive letter, so the next request has to read the disk again.
constexpr char NO_DRIVE = ' ';

char VolumeLabelDrive = NO_DRIVE;
std::string VolumeLabel;
char FreeSpaceDrive = NO_DRIVE;
int64_t FreeSpaceBytes = 0;

}  // namespace

const std::string& ReadVolumeLabel(char drive) {
    if (drive != VolumeLabelDrive) VolumeLabel = dos::VolumeLabelOf(drive);
    VolumeLabelDrive = drive;
    return VolumeLabel;
}

int64_t FreeSpaceOf(char drive) {
    if (drive != FreeSpaceDrive) FreeSpaceBytes = dos::DiskFree(std::string{drive, ':'});
    // A failed read is kept too: -1 remains the answer until it is dropped or another drive is
    // asked for.
    FreeSpaceDrive = drive;
    return FreeSpaceBytes;
}

void DropFreeSpaceOf(char drive) {
    if (drive == FreeSpaceDrive) FreeSpaceDrive = NO_DRIVE;
}

void DropPanelCaches() { VolumeLabelDrive = FreeSpaceDrive = NO_DRIVE; }

}  // namespace lintel
