// The diskette drives and their BIOS services. A diskette is a raw image file, which is looked up anew for
// every call: no such file is an empty drive, and replacing the file changes the disk.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/host/host_files.h"
#include "platform/pc/memory.h"

namespace pc {

constexpr int SECTOR_SIZE = 512;
constexpr uint8_t SECTOR_SIZE_CODE = 2;
constexpr int DISKETTE_HEADS = 2;

// This vector points at the parameter table, from which the services take the length of a track.
constexpr uint8_t DISKETTE_TABLE_VECTOR = 0x1E;
enum DisketteParameter {
    PARAM_SPECIFY_1,
    PARAM_SPECIFY_2,
    PARAM_MOTOR_OFF_TICKS,
    PARAM_SIZE_CODE,
    PARAM_SECTORS_PER_TRACK,
    PARAM_GAP,
    PARAM_DATA_LENGTH,
    PARAM_FORMAT_GAP,
    PARAM_FILL_BYTE,
    PARAM_HEAD_SETTLE_MS,
    PARAM_MOTOR_START,
    PARAM_LAST_CYLINDER,
    PARAM_DATA_RATE,
    DISKETTE_TABLE_SIZE,
};

enum class DiskStatus : uint8_t {
    Ok = 0x00,
    BadCommand = 0x01,
    NoAddressMark = 0x02,
    WriteProtected = 0x03,
    SectorNotFound = 0x04,
    MediaChanged = 0x06,
    UnsupportedMedia = 0x0C,
    CrcError = 0x10,
    ControllerFailure = 0x20,
    TimeOut = 0x80,
};

enum class DisketteDrive : uint8_t { Unknown, Drive360, Drive1200, Drive720, Drive1440 };
// For a BIOS that has no BiosSetMediaType: which diskette is to be formatted in which drive.
enum class DasdType : uint8_t { Disk360In360 = 1, Disk360In1200, Disk1200In1200, Disk720In720 };

// Drive 0 is A:, and 1 is B:.
struct Track {
    int drive, cylinder, head;
};

struct SectorId {
    int cylinder, head, sector, sizeCode;
    bool operator==(const SectorId&) const = default;
};

// The size of the image gives the type; without an image of a standard size it is a 1.44 MB drive. Nothing
// when there is no such drive, or when its file is not a diskette image, and so not to be formatted.
std::optional<DisketteDrive> DisketteDriveType(int drive);
DiskStatus ResetDisk(int drive);
// On success `table` is the BIOS's parameter table for that kind of diskette.
DiskStatus BiosSetMediaType(int drive, int lastCylinder, int sectorsPerTrack, FarPointer& table);
DiskStatus BiosSetFormatType(int drive, DasdType type);
// An image can hold only the standard track: sectors of 512 bytes, numbered in order from 1.
DiskStatus FormatSectors(Track track, std::span<const SectorId> ids);
DiskStatus VerifySectors(Track track, int firstSector, int count);
DiskStatus WriteSectors(Track track, int firstSector, std::string_view sectors);

// Tests can fail a service before it reaches the image.
enum class DiskCall { Reset, SetMediaType, Format, Verify, Write };
using DiskFaults = std::function<DiskStatus(DiskCall call, Track track)>;
void InjectDiskFaults(DiskFaults faults);

// For DOS, which counts sectors straight through, as the image stores them.
enum class DiskAccess { Read, Write };
// DriveNotReady without an image; WriteProtected for writing to a read-only one. While `image` stays open
// it is locked: shared for reading, alone for writing.
dos::IoResult OpenDiskette(int drive, DiskAccess access, host::OpenFile& image, host::FileStatus& status);
bool SameDiskette(int drive, int otherDrive);
// Nothing for an empty drive.
std::optional<host::FileIdentity> DisketteIdentity(int drive);

// `prepare` is called once, when the drive is first used.
void ConnectDiskette(int drive, std::string imagePath, std::function<void()> prepare);
// Disconnects both drives and installs the BIOS's parameter table.
void ResetDiskettes();

}  // namespace pc
