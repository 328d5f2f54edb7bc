#include "lintel/shell/formatter/diskette_bios.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "lintel/shell/formatter/vector_slots.h"
#include "lintel/ui/text.h"
#include "platform/pc/vectors.h"

namespace lintel {
namespace {

constexpr int PARAM_TABLE_SLOT = 16;
constexpr int MAX_ATTEMPTS = 4;

// The BIOS reads it through a vector, so it has a place in the program's image.
constexpr pc::FarPointer NewParamTable = pc::FarPointer::FromLinear(pc::PROGRAM_START + 0x100);
bool ParamTableInstalled = false;

void BuildParamTable(pc::FarPointer model, const DisketteFormat& format) {
    const std::span<char> table = pc::MemoryAt(NewParamTable, pc::DISKETTE_TABLE_SIZE);
    std::ranges::copy(pc::MemoryAt(model, pc::DISKETTE_TABLE_SIZE), table.begin());
    const auto set = [&](pc::DisketteParameter parameter, int value) {
        table[parameter] = static_cast<char>(value);
    };
    set(pc::PARAM_MOTOR_OFF_TICKS, 0x25);
    set(pc::PARAM_SIZE_CODE, pc::SECTOR_SIZE_CODE);
    set(pc::PARAM_SECTORS_PER_TRACK, format.sectorsPerTrack);
    set(pc::PARAM_DATA_LENGTH, 0xFF);
    set(pc::PARAM_FILL_BYTE, 0xF6);
    set(pc::PARAM_LAST_CYLINDER, format.LastCylinder());
    if (&format != &FORMAT_1200K) return;
    set(pc::PARAM_SPECIFY_1, 0xDF);
    set(pc::PARAM_SPECIFY_2, 0x02);
    set(pc::PARAM_GAP, 0x1B);
    set(pc::PARAM_FORMAT_GAP, 0x54);
    set(pc::PARAM_HEAD_SETTLE_MS, 0x14);
    set(pc::PARAM_MOTOR_START, 0x08);
}

void InstallParamTable(int drive) {
    ParamTableInstalled = CaptureVector(pc::DISKETTE_TABLE_VECTOR, PARAM_TABLE_SLOT, NewParamTable);
    if (ParamTableInstalled) pc::ResetDisk(drive);
}

pc::DasdType DasdTypeOf(int drive, const DisketteFormat& format) {
    using enum pc::DasdType;
    if (&format == &FORMAT_1200K) return Disk1200In1200;
    if (&format != &FORMAT_360K) return Disk720In720;
    return GetDriveType(drive) == pc::DisketteDrive::Drive1200 ? Disk360In1200 : Disk360In360;
}

// Repeats `call`, after a reset of the drive, while its status is `lowestRetried` or higher.
template <typename Call>
DiskStatus WithRetries(int drive, DiskStatus lowestRetried, Call call) {
    for (int attempt = 1;; ++attempt) {
        const DiskStatus status = call();
        if (status < lowestRetried || attempt == MAX_ATTEMPTS || pc::ResetDisk(drive) != DiskStatus::Ok) {
            return status;
        }
    }
}

std::vector<pc::SectorId> BuildSectorIds(pc::Track track, int sectorsPerTrack) {
    std::vector<pc::SectorId> ids;
    for (int sector = 1; sector <= sectorsPerTrack; ++sector) {
        ids.push_back({track.cylinder, track.head, sector, pc::SECTOR_SIZE_CODE});
    }
    return ids;
}

}  // namespace

int DriveNumber(char letter) { return UpperCase(letter) - 'A'; }

pc::DisketteDrive GetDriveType(int drive) {
    return pc::DisketteDriveType(drive).value_or(pc::DisketteDrive::Unknown);
}

bool PrepareDrive(int drive, const DisketteFormat& format) {
    RestoreParamTable(drive);
    // Unless the BIOS names a table for this diskette, the present one is the model.
    pc::FarPointer model = pc::GetVector(pc::DISKETTE_TABLE_VECTOR);
    const DiskStatus status =
        pc::BiosSetMediaType(drive, format.LastCylinder(), format.sectorsPerTrack, model);
    if (status == DiskStatus::BadCommand) {
        pc::BiosSetFormatType(drive, DasdTypeOf(drive, format));
    } else if (status != DiskStatus::Ok && !IsNotReady(status)) {
        return false;
    }
    BuildParamTable(model, format);
    InstallParamTable(drive);
    return true;
}

void RestoreParamTable(int drive) {
    if (!std::exchange(ParamTableInstalled, false)) return;
    RestoreVector(PARAM_TABLE_SLOT);
    pc::ResetDisk(drive);
}

DiskStatus BiosFormatTrack(pc::Track track, int sectorsPerTrack) {
    const std::vector<pc::SectorId> ids = BuildSectorIds(track, sectorsPerTrack);
    return WithRetries(track.drive, DiskStatus::BadCommand, [&] { return pc::FormatSectors(track, ids); });
}

DiskStatus BiosVerifyTrack(pc::Track track, int sectorsPerTrack) {
    // A track that reads only at the second attempt is not to be trusted with data.
    return WithRetries(track.drive, DiskStatus::ControllerFailure,
                       [&] { return pc::VerifySectors(track, 1, sectorsPerTrack); });
}

DiskStatus BiosWriteSectors(pc::Track track, int firstSector, std::string_view sectors) {
    return WithRetries(track.drive, DiskStatus::BadCommand,
                       [&] { return pc::WriteSectors(track, firstSector, sectors); });
}

bool IsBadMedia(DiskStatus status) {
    return status == DiskStatus::NoAddressMark || status == DiskStatus::SectorNotFound ||
           status == DiskStatus::CrcError;
}

bool IsNotReady(DiskStatus status) {
    return status == DiskStatus::MediaChanged || status == DiskStatus::TimeOut;
}

void InitDisketteBios() { ParamTableInstalled = false; }

}  // namespace lintel
