/*
 * Serves BIOS diskette calls from image files, with each drive number connected to a path. Verify,
 * write and format all run through OnSectors, which checks the drive and any injected fault, opens
 * and locks the image, turns track and sector into a file offset, and then runs the action it was
 * given. The track layout comes from the parameter table in the PC's memory, so a program that
 * points the vector elsewhere changes it. ResetDiskettes sets up that table and forgets all
 * drives, so it has to come before ConnectDiskette.
 */
#include "platform/pc/diskette.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "platform/pc/vectors.h"

namespace pc {
namespace {

using dos::Failed;
using dos::IoResult;

struct Medium {
    DisketteDrive nativeDrive;
    DisketteDrive otherDrive;  // the high-density drive that takes it too
    int cylinders;
    int sectorsPerTrack;
    uint8_t gap, formatGap, dataRate;

    // With two heads and 512-byte sectors, 80 cylinders of 18 sectors make 1474560 bytes.
    constexpr int64_t Size() const { return cylinders * DISKETTE_HEADS * sectorsPerTrack * SECTOR_SIZE; }
};

using enum DisketteDrive;
// The order counts: the first entry must be the largest, and an entry's position decides where its
// ROM table lies.
constexpr Medium MEDIA[] = {
    {Drive1440, Drive1440, 80, 18, 0x1B, 0x6C, 0x00},
    {Drive720, Drive1440, 80, 9, 0x2A, 0x50, 0x80},
    {Drive1200, Drive1200, 80, 15, 0x1B, 0x54, 0x00},
    {Drive360, Drive1200, 40, 9, 0x2A, 0x50, 0x80},
};
constexpr const Medium& LARGEST = MEDIA[0];

constexpr FarPointer FIRST_ROM_TABLE{ROM_SEGMENT, 0xFF10};

// prepare is work put off until the image is first needed.
struct Drive {
    std::string imagePath;
    std::function<void()> prepare;
};

std::map<int, Drive> Drives;
DiskFaults Faults;

// Empty when there is no such drive.
std::string ImagePath(int drive) {
    const auto found = Drives.find(drive);
    if (found == Drives.end()) return "";
    // Taken out before it is called, so it runs only once, even if it asks for the path itself.
    if (const auto prepare = std::exchange(found->second.prepare, nullptr)) prepare();
    return found->second.imagePath;
}

FarPointer RomTableOf(const Medium& medium) {
    return {ROM_SEGMENT,
            static_cast<uint16_t>(FIRST_ROM_TABLE.offset + (&medium - MEDIA) * DISKETTE_TABLE_SIZE)};
}

void StoreRomTable(const Medium& medium) {
    // The table holds the number of the last cylinder, not their count: 80 is stored as 79.
    const std::array<int, DISKETTE_TABLE_SIZE> table = {
        0xDF, 0x02, 0x25, SECTOR_SIZE_CODE,     medium.sectorsPerTrack, medium.gap, 0xFF, medium.formatGap,
        0xF6, 0x0F, 0x08, medium.cylinders - 1, medium.dataRate};
    std::ranges::copy(table, MemoryAt(RomTableOf(medium), DISKETTE_TABLE_SIZE).begin());
}

int Parameter(DisketteParameter parameter) {
    // The vector is followed at each call, so a table that the program installed takes effect at
    // once.
    return PeekByte(FarPointer::FromLinear(GetVector(DISKETTE_TABLE_VECTOR).Linear() + parameter));
}

DiskStatus StatusOf(IoResult result) {
    switch (result) {
        case IoResult::Ok: return DiskStatus::Ok;
        case IoResult::WriteProtected: return DiskStatus::WriteProtected;
        // An image that cannot be opened looks like a drive with no diskette in it.
        case IoResult::DriveNotReady: return DiskStatus::TimeOut;
        case IoResult::ReadFault: return DiskStatus::CrcError;
        default: return DiskStatus::ControllerFailure;
    }
}

DiskStatus BeginCall(DiskCall call, Track track) {
    // An unknown drive fails before the fault hook is asked.
    if (!Drives.contains(track.drive)) return DiskStatus::BadCommand;
    return Faults ? Faults(call, track) : DiskStatus::Ok;
}

// An empty file, one of a diskette's size, one that begins with a boot sector, or one that is being formatted
// from its first track. Anything else that is named as a drive is somebody's file, and never written to.
bool IsDisketteImage(host::OpenFile& image, int64_t size) {
    constexpr int BYTES_PER_SECTOR = 0x0B;
    constexpr int SIGNATURE = 0x1FE;
    if (size == 0 || std::ranges::find(MEDIA, size, &Medium::Size) != std::end(MEDIA)) return true;
    std::string first(SECTOR_SIZE, '\0');
    size_t got = 0;
    // A file too short to hold a first sector, and of no known size, is refused.
    if (Failed(image.ReadAt(0, first, got)) || std::cmp_less(got, SECTOR_SIZE)) return false;
    const auto byte = [&](int at) { return static_cast<uint8_t>(first[at]); };
    // The sector size is stored low byte first, so 0x00 0x02 is 512.
    const bool bootSector = byte(BYTES_PER_SECTOR) == 0x00 && byte(BYTES_PER_SECTOR + 1) == 0x02 &&
                            byte(SIGNATURE) == 0x55 && byte(SIGNATURE + 1) == 0xAA;
    // A format in progress has filled the first track with this byte, so a first sector of nothing
    // else is accepted.
    const char fill = static_cast<char>(Parameter(PARAM_FILL_BYTE));
    return bootSector || first.find_first_not_of(fill) == std::string::npos;
}

using SectorAction = std::function<IoResult(host::OpenFile& image, int64_t offset, int64_t imageSize)>;

DiskStatus OnSectors(DiskCall call, Track track, int firstSector, int64_t count, const SectorAction& action) {
    if (const DiskStatus status = BeginCall(call, track); status != DiskStatus::Ok) return status;
    host::OpenFile image;
    host::FileStatus file;
    // Everything but Verify needs the image open for writing, with an exclusive lock.
    const DiskAccess access = call == DiskCall::Verify ? DiskAccess::Read : DiskAccess::Write;
    if (const IoResult result = OpenDiskette(track.drive, access, image, file); Failed(result)) {
        return StatusOf(result);
    }
    if (file.size > LARGEST.Size()) return DiskStatus::UnsupportedMedia;
    if (access == DiskAccess::Write && !IsDisketteImage(image, file.size))
        return DiskStatus::UnsupportedMedia;

    const int trackLength = Parameter(PARAM_SECTORS_PER_TRACK);
    // Sectors count from 1, cylinders and heads from 0. With 9 sectors to a track, cylinder 1,
    // head 1, sector 1 is (1 * 2 + 1) * 9 = 27, at offset 13824.
    const int64_t sector = (track.cylinder * DISKETTE_HEADS + track.head) * trackLength + firstSector - 1;
    // Only formatting can make a short image longer.
    const int64_t end = call == DiskCall::Format ? LARGEST.Size() : file.size;
    // A request may not run past its track or past the end of the image, so no action sees an
    // offset outside it.
    if (firstSector < 1 || firstSector - 1 + count > trackLength || (sector + count) * SECTOR_SIZE > end) {
        return DiskStatus::SectorNotFound;
    }
    return StatusOf(action(image, sector * SECTOR_SIZE, file.size));
}

}  // namespace

std::optional<DisketteDrive> DisketteDriveType(int drive) {
    host::OpenFile image;
    host::FileStatus file;
    // Only a file that opens and is no diskette is turned away here. A connected drive whose image
    // cannot be opened still has a type.
    if (!Failed(OpenDiskette(drive, DiskAccess::Read, image, file)) &&
        (file.size > LARGEST.Size() || !IsDisketteImage(image, file.size))) {
        return std::nullopt;
    }
    if (!Drives.contains(drive)) return std::nullopt;
    const auto medium = std::ranges::find(MEDIA, file.size, &Medium::Size);
    // A size that matches no medium, such as that of an empty image, counts as the largest.
    return (medium == std::end(MEDIA) ? LARGEST : *medium).nativeDrive;
}

DiskStatus ResetDisk(int drive) { return BeginCall(DiskCall::Reset, {drive}); }

DiskStatus BiosSetMediaType(int drive, int lastCylinder, int sectorsPerTrack, FarPointer& table) {
    if (const DiskStatus status = BeginCall(DiskCall::SetMediaType, {drive}); status != DiskStatus::Ok) {
        return status;
    }
    const auto type = DisketteDriveType(drive);
    for (const Medium& medium : MEDIA) {
        // A medium fits its own drive or the high-density one: 80 cylinders of 9 sectors pass in a
        // 720 and in a 1440 drive. A drive without a type matches none, and table is set only on
        // success.
        if (medium.cylinders == lastCylinder + 1 && medium.sectorsPerTrack == sectorsPerTrack &&
            (type == medium.nativeDrive || type == medium.otherDrive)) {
            table = RomTableOf(medium);
            return DiskStatus::Ok;
        }
    }
    return DiskStatus::UnsupportedMedia;
}

DiskStatus BiosSetFormatType(int drive, DasdType) {
    return Drives.contains(drive) ? DiskStatus::Ok : DiskStatus::BadCommand;
}

DiskStatus FormatSectors(Track track, std::span<const SectorId> ids) {
    for (int sector = 1; const SectorId& id : ids) {
        // The list must name this very track, with sectors 1, 2, 3 and so on in order, because an
        // image has no room for any other numbering.
        if (id != SectorId{track.cylinder, track.head, sector++, SECTOR_SIZE_CODE}) {
            return DiskStatus::BadCommand;
        }
    }
    const auto fill = [&](host::OpenFile& image, int64_t offset, int64_t imageSize) {
        // An image keeps its size, and so its drive type, under a smaller format; but none of its old data.
        const bool last =
            track.cylinder == Parameter(PARAM_LAST_CYLINDER) && track.head == DISKETTE_HEADS - 1;
        // The last track of the format is written on to the end of the image. In a 1474560-byte
        // image formatted with 80 cylinders of 9 sectors it starts at 732672, so 741888 bytes are
        // filled. The maximum covers an image that ends before the offset, where the difference is
        // negative.
        const int64_t size = std::max<int64_t>(std::ssize(ids) * SECTOR_SIZE, last ? imageSize - offset : 0);
        return image.WriteAt(offset, std::string(size, static_cast<char>(Parameter(PARAM_FILL_BYTE))));
    };
    return OnSectors(DiskCall::Format, track, 1, std::ssize(ids), fill);
}

DiskStatus VerifySectors(Track track, int firstSector, int count) {
    return OnSectors(DiskCall::Verify, track, firstSector, count,
                     [&](host::OpenFile& image, int64_t offset, int64_t) {
                         // The data is read only to learn whether reading works, and then dropped.
                         std::string sectors(count * SECTOR_SIZE, '\0');
                         size_t got = 0;
                         return image.ReadAt(offset, sectors, got);
                     });
}

DiskStatus WriteSectors(Track track, int firstSector, std::string_view sectors) {
    // Part of a sector cannot be written.
    if (sectors.size() % SECTOR_SIZE != 0) return DiskStatus::BadCommand;
    return OnSectors(
        DiskCall::Write, track, firstSector, std::ssize(sectors) / SECTOR_SIZE,
        [&](host::OpenFile& image, int64_t offset, int64_t) { return image.WriteAt(offset, sectors); });
}

// An empty function ends the faults.
void InjectDiskFaults(DiskFaults faults) { Faults = std::move(faults); }

IoResult OpenDiskette(int drive, DiskAccess access, host::OpenFile& image, host::FileStatus& status) {
    const std::string path = ImagePath(drive);
    // Opened for reading first even when it is to be written, because the permissions must be
    // known before the image is opened for update.
    if (Failed(image.OpenToRead(path)) || Failed(image.GetStatus(status))) return IoResult::DriveNotReady;
    if (access == DiskAccess::Read) return image.Lock(host::LockKind::Shared);
    // The owner's write bit is the diskette's tab, which stops root as well.
    if (!(status.permissions & host::OWNER_WRITE)) return IoResult::WriteProtected;
    IoResult result = image.OpenToUpdate(path);
    if (result == IoResult::AccessDenied) return IoResult::WriteProtected;
    // Other programs may share the image: what is read before a change must still be so when it is made.
    if (!Failed(result)) result = image.Lock(host::LockKind::Exclusive);
    // The status is read again under the lock, as another program may have changed the size while
    // this one waited.
    return Failed(result) ? result : image.GetStatus(status);
}

bool SameDiskette(int drive, int otherDrive) {
    // Asking for the paths also runs any prepare still pending for either drive.
    return host::SameFile(ImagePath(drive), ImagePath(otherDrive));
}

std::optional<host::FileIdentity> DisketteIdentity(int drive) {
    host::FileStatus status;
    if (Failed(host::GetStatus(ImagePath(drive), host::Links::Follow, status))) return std::nullopt;
    return host::FileIdentity{status.identity.device, status.identity.inode};
}

void ConnectDiskette(int drive, std::string imagePath, std::function<void()> prepare) {
    // Connecting a drive again replaces its image and its prepare.
    Drives[drive] = {std::move(imagePath), std::move(prepare)};
}

void ResetDiskettes() {
    Drives.clear();
    // The tables must be in memory before the vector points to one of them, since Parameter reads
    // through it.
    std::ranges::for_each(MEDIA, StoreRomTable);
    SetVector(DISKETTE_TABLE_VECTOR, RomTableOf(LARGEST));
}

}  // namespace pc
