#include "lintel/shell/formatter/logical_format.h"

#include "lintel/shell/formatter/diskette_bios.h"
#include "lintel/ui/text.h"
#include "platform/dos/process.h"

namespace lintel {
namespace {

using namespace std::string_view_literals;

constexpr size_t NOTICE_OFFSET = 0x20;
constexpr size_t BOOT_PROGRAM_OFFSET = 0x15D;
constexpr std::string_view JUMP_TO_BOOT_PROGRAM = "\xE9\x5A\x01";

constexpr std::string_view NOTICE =
    "\r\n                       * * * * *  ATTENTION  * * * * *\r\n\n\a"
    "The diskette in drive A: was formatted using Lintel, a disk utility\r\n"
    "published by Corvella Publishing.  It was not designed to be a bootable\r\n"
    "diskette.  Please replace it with a bootable disk or remove it to boot\r\n"
    "your hard disk, and press any key.\r\n\n";
static_assert(NOTICE_OFFSET + NOTICE.size() < BOOT_PROGRAM_OFFSET, "a NUL must end the notice");

// The BIOS loads the sector at 0000:7C00. Some video BIOSes change BP.
constexpr std::string_view BOOT_PROGRAM =
    "\x33\xC0"      //       xor ax, ax
    "\x8E\xD8"      //       mov ds, ax
    "\xFA"          //       cli
    "\x8E\xD0"      //       mov ss, ax
    "\xBC\x00\x7C"  //       mov sp, 7C00h
    "\xFB"          //       sti
    "\xBB\x07\x00"  //       mov bx, 0007h   page 0, grey on black
    "\xB9\x60\x04"  //       mov cx, 1120    fourteen rows
    "\xB8\x20\x09"  //       mov ax, 0920h   write blanks
    "\x55"          //       push bp
    "\xCD\x10"      //       int 10h
    "\x5D"          //       pop bp
    "\xFC"          //       cld
    "\xB9\x01\x00"  //       mov cx, 1
    "\xBE\x20\x7C"  //       mov si, 7C20h   the notice
    "\xAC"          // next: lodsb
    "\x0A\xC0"      //       or al, al
    "\x74\x08"      //       jz wait
    "\xB4\x0E"      //       mov ah, 0Eh     teletype
    "\x55"          //       push bp
    "\xCD\x10"      //       int 10h
    "\x5D"          //       pop bp
    "\xEB\xF3"      //       jmp next
    "\x32\xE4"      // wait: xor ah, ah
    "\xCD\x16"      //       int 16h         read a key
    "\xCD\x19"sv;   //       int 19h         boot again

// The label leaves the first entries to the two files that make a diskette bootable.
constexpr int ENTRIES_BEFORE_LABEL = 2;

dos::PackedTime StartTime = 0;

std::string DosVersionText() {
    return {IntToStr(dos::DOS_VERSION.major)[0], '.', IntToStr(dos::DOS_VERSION.minor)[0]};
}

std::string BuildBootSector(const DisketteFormat& format) {
    std::string boot = dos::BootSectorOf(format, JUMP_TO_BOOT_PROGRAM, "IBM  " + DosVersionText());
    boot.replace(NOTICE_OFFSET, NOTICE.size(), NOTICE);
    boot.replace(BOOT_PROGRAM_OFFSET, BOOT_PROGRAM.size(), BOOT_PROGRAM);
    return boot;
}

std::string BuildRootDirectory(const DisketteFormat& format, const std::string& label) {
    std::string root;
    if (!label.empty()) {
        for (int i = 0; i < ENTRIES_BEFORE_LABEL; ++i) {
            root += PadRight({&dos::DELETED_ENTRY, 1}, '\0', dos::ENTRY_SIZE);
        }
        root += dos::FatEntry{label, dos::ATTR_VOLUME_LABEL, StartTime}.Bytes();
    }
    return PadRight(root, '\0', format.rootEntries * dos::ENTRY_SIZE);
}

// Counts the sectors of cylinder 0 straight through; no single write may run from one head to the next.
bool WriteSystemSectors(int drive, const DisketteFormat& format, int first, std::string_view bytes) {
    while (!bytes.empty()) {
        const int onTrack = first % format.sectorsPerTrack;
        const std::string_view part = bytes.substr(0, (format.sectorsPerTrack - onTrack) * pc::SECTOR_SIZE);
        if (BiosWriteSectors({drive, 0, first / format.sectorsPerTrack}, onTrack + 1, part) !=
            DiskStatus::Ok) {
            return false;
        }
        first += Length(part) / pc::SECTOR_SIZE;
        bytes.remove_prefix(part.size());
    }
    return true;
}

int ClusterOfSector(const DisketteFormat& format, pc::Track track, int sector) {
    const int logical = (track.cylinder * format.heads + track.head) * format.sectorsPerTrack + sector - 1;
    return (logical - format.DataSector()) / format.sectorsPerCluster + dos::FIRST_CLUSTER;
}

}  // namespace

void MarkBadTrack(dos::FatTable& fat, const DisketteFormat& format, pc::Track track) {
    for (int sector = 1; sector <= format.sectorsPerTrack; ++sector) {
        fat.Set(ClusterOfSector(format, track, sector), dos::FatTable::BAD_CLUSTER);
    }
}

bool WriteSystemArea(int drive, const DisketteFormat& format, const dos::FatTable& fat,
                     const std::string& label) {
    return WriteSystemSectors(drive, format, 0, BuildBootSector(format)) &&
           WriteSystemSectors(drive, format, format.FatSector(0), fat.Bytes()) &&
           WriteSystemSectors(drive, format, format.FatSector(1), fat.Bytes()) &&
           WriteSystemSectors(drive, format, format.RootSector(), BuildRootDirectory(format, label));
}

void InitTimeStampUnit() { StartTime = dos::PackTime(dos::GetDateTime()); }

}  // namespace lintel
