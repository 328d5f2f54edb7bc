/*
 * Translates between the raw bytes of a FAT12 diskette and values: the layout in the boot sector,
 * the table of cluster chains and the directory entries. LayoutOf refuses a layout whose table
 * could not hold its clusters, and FatTable relies on this when it reads and writes entries
 * without checks of its own. Follow, Extend and Release work on the table in memory alone.
 * FromBytes and Bytes turn an entry to and from its 32 bytes, while Name and SetName deal with the
 * padded form of its name.
 */
#include "platform/dos/fat_records.h"

#include <algorithm>
#include <bit>

#include "platform/dos/byte_reader.h"

namespace dos {
namespace {

// Offsets in the boot sector.
constexpr int BYTES_PER_SECTOR = 0x0B;
constexpr int SECTORS_PER_CLUSTER = 0x0D;
constexpr int RESERVED_SECTORS = 0x0E;
constexpr int FAT_COUNT = 0x10;
constexpr int ROOT_ENTRIES = 0x11;
constexpr int TOTAL_SECTORS = 0x13;
constexpr int MEDIA = 0x15;
constexpr int SECTORS_PER_FAT = 0x16;
constexpr int SECTORS_PER_TRACK = 0x18;
constexpr int HEADS = 0x1A;
constexpr int SIGNATURE = 0x1FE;

// Offsets in a directory entry.
constexpr int ATTRIBUTES = 0x0B;
constexpr int RESERVED = 0x0C;
constexpr int TIME = 0x16;
constexpr int CLUSTER = 0x1A;
constexpr int SIZE = 0x1C;

// More clusters than this would mean entries of 16 bits. The highest cluster number is then 4085,
// below the values that mark the end of a chain.
constexpr int MOST_CLUSTERS = 4084;
// A chain may end with any value from here up to END_MARK, which is the one written here and also
// serves as the mask for 12 bits.
constexpr int FIRST_END_MARK = 0xFF8;
constexpr int END_MARK = 0xFFF;

// Stands for a first character that would read as DELETED_ENTRY.
constexpr char ESCAPED_E5 = '\x05';
constexpr Attributes ALL_ATTRIBUTES = 0x3F;
constexpr Attributes LONG_NAME = ATTR_READ_ONLY | ATTR_HIDDEN | ATTR_SYSTEM | ATTR_VOLUME_LABEL;

// The lowest byte goes first, so 0xAA55 is stored as 55 AA. The string must already reach that
// far.
void Store(std::string& bytes, int at, int width, uint32_t value) {
    for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(value >> 8 * i);
}

// Two entries share three bytes.
constexpr int OffsetInFat(int cluster) { return cluster * 3 / 2; }
// Cluster 4 has byte 6 and the low half of byte 7; cluster 5 has the high half of byte 7 and byte
// 8. Hence an odd cluster is shifted by four bits.
constexpr int ShiftInFat(int cluster) { return cluster % 2 * 4; }

}  // namespace

std::optional<FatLayout> LayoutOf(std::string_view bootSector) {
    const ByteReader boot(bootSector);
    const FatLayout layout{.totalSectors = boot.Word(TOTAL_SECTORS),
                           .sectorsPerTrack = boot.Word(SECTORS_PER_TRACK),
                           .media = boot.Byte(MEDIA),
                           .sectorsPerCluster = boot.Byte(SECTORS_PER_CLUSTER),
                           .sectorsPerFat = boot.Word(SECTORS_PER_FAT),
                           .rootEntries = boot.Word(ROOT_ENTRIES),
                           .heads = boot.Word(HEADS),
                           .reservedSectors = boot.Word(RESERVED_SECTORS),
                           .fatCount = boot.Byte(FAT_COUNT)};
    // The last condition makes room for the highest cluster, whose number is the count plus one.
    // With 2847 clusters its entry is at byte 4272, and the two bytes read there fit into nine
    // sectors, or 4608 bytes. A single bit also rules out zero sectors per cluster.
    const bool sensible =
        boot.Word(BYTES_PER_SECTOR) == pc::SECTOR_SIZE &&
        std::has_single_bit(boot.Byte(SECTORS_PER_CLUSTER)) && layout.reservedSectors > 0 &&
        layout.fatCount > 0 && layout.rootEntries > 0 && layout.ClusterCount() > 0 &&
        layout.ClusterCount() <= MOST_CLUSTERS &&
        OffsetInFat(layout.ClusterCount() + 1) + 2 <= layout.sectorsPerFat * pc::SECTOR_SIZE;
    return sensible ? std::optional(layout) : std::nullopt;
}

std::string BootSectorOf(const FatLayout& layout, std::string_view jump, std::string_view maker) {
    // The jump and the maker must fill eleven bytes together, as the first field begins at 0x0B.
    std::string boot = std::string(jump).append(maker);
    boot.resize(pc::SECTOR_SIZE);
    Store(boot, BYTES_PER_SECTOR, 2, pc::SECTOR_SIZE);
    Store(boot, SECTORS_PER_CLUSTER, 1, layout.sectorsPerCluster);
    Store(boot, RESERVED_SECTORS, 2, layout.reservedSectors);
    Store(boot, FAT_COUNT, 1, layout.fatCount);
    Store(boot, ROOT_ENTRIES, 2, layout.rootEntries);
    Store(boot, TOTAL_SECTORS, 2, layout.totalSectors);
    Store(boot, MEDIA, 1, layout.media);
    Store(boot, SECTORS_PER_FAT, 2, layout.sectorsPerFat);
    Store(boot, SECTORS_PER_TRACK, 2, layout.sectorsPerTrack);
    Store(boot, HEADS, 2, layout.heads);
    Store(boot, SIGNATURE, 2, 0xAA55);
    return boot;
}

FatTable::FatTable(const FatLayout& layout)
    : FatTable(layout, std::string(layout.sectorsPerFat * pc::SECTOR_SIZE, '\0')) {
    // The first two entries belong to no cluster. The first repeats the media byte, so 0xF0 gives
    // 0xFF0.
    Set(0, 0xF00 | layout.media);
    Set(1, END_MARK);
}

// The end lies one past the highest cluster, as numbering begins at FIRST_CLUSTER.
FatTable::FatTable(const FatLayout& layout, std::string bytes)
    : bytes_(std::move(bytes)), end_(FIRST_CLUSTER + layout.ClusterCount()) {}

int FatTable::Count(int value) const {
    int count = 0;
    for (int cluster = FIRST_CLUSTER; cluster < end_; ++cluster) count += Get(cluster) == value;
    return count;
}

int FatTable::Get(int cluster) const {
    return ByteReader(bytes_).Word(OffsetInFat(cluster)) >> ShiftInFat(cluster) & END_MARK;
}

void FatTable::Set(int cluster, int value) {
    // The word also holds four bits of the neighbouring entry, which must survive. Setting cluster
    // 5 to 0xABC in a word 0xFFF3 keeps the 3 and gives 0xABC3. The value must fit into 12 bits.
    const int neighbour = ByteReader(bytes_).Word(OffsetInFat(cluster)) & ~(END_MARK << ShiftInFat(cluster));
    Store(bytes_, OffsetInFat(cluster), 2, neighbour | value << ShiftInFat(cluster));
}

// A first cluster of 0 means no clusters, as for an empty file or the root, and gives an empty
// chain. Nothing is returned when the chain reaches a free entry or a number outside the disk.
std::optional<Chain> FatTable::Follow(int first) const {
    Chain chain;
    if (first == 0) return chain;
    // The limit on the length ends a chain that runs in a circle.
    for (int cluster = first; cluster >= FIRST_CLUSTER && cluster < end_ && std::ssize(chain) < end_;) {
        chain.push_back(cluster);
        cluster = Get(cluster);
        if (cluster >= FIRST_END_MARK) return chain;
    }
    return std::nullopt;
}

bool FatTable::Extend(Chain& chain, int64_t count) {
    // Checked before anything is changed, so that a lack of space leaves table and chain alone; it
    // also guarantees that the loop below finds enough clusters.
    if (count > Count(FREE_CLUSTER)) return false;
    for (int cluster = FIRST_CLUSTER; count > 0; ++cluster) {
        if (Get(cluster) != FREE_CLUSTER) continue;
        // With chain 5 and clusters 6 and 9 free, a count of 2 links 5 to 6 and 6 to 9, and 9 gets
        // the end mark. An empty chain simply starts at the first free cluster.
        if (!chain.empty()) Set(chain.back(), cluster);
        Set(cluster, END_MARK);
        chain.push_back(cluster);
        --count;
    }
    return true;
}

void FatTable::Release(const Chain& chain) {
    for (const int cluster : chain) Set(cluster, FREE_CLUSTER);
}

std::string Unpadded(std::string_view field) {
    // For a field of spaces the search gives npos, and adding one wraps to 0, so the result is
    // empty.
    return std::string(field.substr(0, field.find_last_not_of(' ') + 1));
}

FatEntry FatEntry::FromBytes(std::string_view bytes) {
    const ByteReader entry(bytes);
    return {std::string(entry.Bytes(0, ENTRY_NAME_SIZE)),
            entry.Byte(ATTRIBUTES),
            entry.Long(TIME),
            entry.Word(CLUSTER),
            entry.Long(SIZE),
            std::string(entry.Bytes(RESERVED, TIME - RESERVED))};
}

std::string FatEntry::Bytes() const {
    std::string bytes = field;
    bytes.resize(ENTRY_NAME_SIZE, ' ');
    // An entry without reserved bytes gets zeros there, as the resize fills up what is missing.
    bytes.append(1, static_cast<char>(attributes)).append(reserved).resize(ENTRY_SIZE);
    Store(bytes, TIME, 4, time);
    Store(bytes, CLUSTER, 2, cluster);
    Store(bytes, SIZE, 4, size);
    return bytes;
}

std::string FatEntry::Name() const {
    std::string name = Unpadded(field.substr(0, STEM_SIZE));
    // Undoes what SetName does, so that a name beginning with 0xE5 is not taken for a deleted
    // entry on disk.
    if (name.starts_with(ESCAPED_E5)) name[0] = DELETED_ENTRY;
    const std::string extension = Unpadded(field.substr(STEM_SIZE));
    return extension.empty() ? name : name + '.' + extension;
}

void FatEntry::SetName(std::string_view name) {
    const size_t dot = name.find('.');
    // "A.TXT" becomes "A", seven spaces and "TXT". Longer parts are cut without notice, so the
    // name should have passed IsFatName.
    field = name.substr(0, dot);
    field.resize(STEM_SIZE, ' ');
    if (dot != std::string_view::npos) field += name.substr(dot + 1);
    field.resize(ENTRY_NAME_SIZE, ' ');
    if (field[0] == DELETED_ENTRY) field[0] = ESCAPED_E5;
    // Other systems note there whether the name is to be shown in lower case.
    if (!reserved.empty()) reserved[0] = 0;
}

// The bits must match exactly, since a real label may have some of the others set as well.
bool FatEntry::IsPartOfLongName() const { return !IsFree() && (attributes & ALL_ATTRIBUTES) == LONG_NAME; }

}  // namespace dos
