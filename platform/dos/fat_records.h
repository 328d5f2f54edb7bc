// The records of a FAT12 disk as bytes: the boot sector's parameter block, the allocation table, and
// directory entries. Nothing here touches a disk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/file_info.h"
#include "platform/pc/diskette.h"

namespace dos {

constexpr int FIRST_CLUSTER = 2;
constexpr int ENTRY_SIZE = 32;
constexpr int ENTRY_NAME_SIZE = 11;
constexpr size_t STEM_SIZE = 8;
// In the first byte of a directory entry.
constexpr char END_OF_DIRECTORY = '\x00';
constexpr char DELETED_ENTRY = '\xE5';

struct FatLayout {
    int totalSectors = 0;
    int sectorsPerTrack = 0;
    uint8_t media = 0;
    int sectorsPerCluster = 0;
    int sectorsPerFat = 0;
    int rootEntries = 0;
    int heads = pc::DISKETTE_HEADS;
    int reservedSectors = 1;
    int fatCount = 2;

    constexpr int FatSector(int copy) const { return reservedSectors + copy * sectorsPerFat; }
    constexpr int RootSector() const { return FatSector(fatCount); }
    constexpr int DataSector() const {
        return RootSector() + (rootEntries * ENTRY_SIZE + pc::SECTOR_SIZE - 1) / pc::SECTOR_SIZE;
    }
    constexpr int ClusterCount() const { return (totalSectors - DataSector()) / sectorsPerCluster; }
    constexpr int ClusterSize() const { return sectorsPerCluster * pc::SECTOR_SIZE; }
};

constexpr FatLayout LAYOUT_1440K{2880, 18, 0xF0, 1, 9, 224};
constexpr FatLayout LAYOUT_1200K{2400, 15, 0xF9, 1, 7, 224};
constexpr FatLayout LAYOUT_720K{1440, 9, 0xF9, 2, 3, 112};
constexpr FatLayout LAYOUT_360K{720, 9, 0xFD, 2, 2, 112};

// Nothing for a boot sector that makes no sense, or is not that of a FAT12 disk.
std::optional<FatLayout> LayoutOf(std::string_view bootSector);
// Begins with the three bytes of `jump` and the eight of `maker`; all after the parameter block is zero but
// for the signature.
std::string BootSectorOf(const FatLayout& layout, std::string_view jump, std::string_view maker);

using Chain = std::vector<int>;

class FatTable {
public:
    static constexpr int FREE_CLUSTER = 0x000;
    static constexpr int BAD_CLUSTER = 0xFF7;

    FatTable() = default;
    // Of an empty disk.
    explicit FatTable(const FatLayout& layout);
    FatTable(const FatLayout& layout, std::string bytes);

    const std::string& Bytes() const { return bytes_; }
    int Count(int value) const;
    void Set(int cluster, int value);

    // Empty for cluster 0. Nothing when the chain loops, or leads anywhere but to its end.
    std::optional<Chain> Follow(int first) const;
    // Adds `count` free clusters to the chain; false when there are not as many.
    bool Extend(Chain& chain, int64_t count);
    void Release(const Chain& chain);

private:
    int Get(int cluster) const;

    std::string bytes_;
    int end_ = FIRST_CLUSTER;  // just after the last cluster
};

std::string Unpadded(std::string_view field);

// A directory entry. The bytes that DOS has no use for stay as other systems left them.
struct FatEntry {
    std::string field;  // name and extension, each padded with blanks
    Attributes attributes = 0;
    PackedTime time = 0;
    int cluster = 0;
    uint32_t size = 0;
    std::string reserved;

    static FatEntry FromBytes(std::string_view bytes);
    std::string Bytes() const;

    // As it is stored, whatever that may be.
    std::string Name() const;
    void SetName(std::string_view name);

    bool IsFree() const { return field[0] == END_OF_DIRECTORY || field[0] == DELETED_ENTRY; }
    bool IsPartOfLongName() const;
    bool IsDirectory() const { return attributes & ATTR_DIRECTORY; }
};

}  // namespace dos
