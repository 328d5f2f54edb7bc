/*
 * Opens a diskette image, reads from it by offset or by cluster chain, and gathers writes in a
 * queue until Commit carries them out in order. Open must succeed first, as it supplies the layout
 * and the table that the offsets and chains rest on. Changes to the table stay in memory until
 * WriteFat queues its copies. If a step of Commit fails, it writes back what it had read before
 * each change.
 */
#include "platform/dos/fat_disk.h"

#include <utility>

#include "platform/dos/host_streams.h"

namespace dos {
namespace {

using namespace std::string_view_literals;

constexpr int64_t Bytes(int64_t sectors) { return sectors * pc::SECTOR_SIZE; }

// Calls `action` with the place in the chain and the length of each run of adjoining clusters.
template <typename Action>
void ForEachRun(const Chain& chain, Action action) {
    // The chain 5, 6, 7, 9 gives two calls: place 0 with length 3, and place 3 with length 1. Each
    // run can then be moved in one piece.
    for (size_t first = 0, next = 1; first < chain.size(); ++next) {
        if (next < chain.size() && chain[next] == chain[next - 1] + 1) continue;
        action(first, next - first);
        first = next;
    }
}

std::string BlankImage() {
    constexpr int EXTENDED_FIELDS = 0x26;
    constexpr std::string_view JUMP_OVER_FIELDS = "\xEB\x3C\x90";
    constexpr std::string_view FIELDS_AND_CODE =
        "\x29\0\0\0\0"  // their signature, and no serial number
        "NO NAME    FAT12   "
        "\xCD\x18"sv;  // int 18h: there is nothing to boot
    const FatLayout& layout = LAYOUT_1440K;
    std::string image = BootSectorOf(layout, JUMP_OVER_FIELDS, "LINTEL  ");
    image.replace(EXTENDED_FIELDS, FIELDS_AND_CODE.size(), FIELDS_AND_CODE);
    // The tables follow the boot sector directly, which suits a layout with one reserved sector.
    // The zeros added after them are an empty root directory and data area.
    for (int copy = 0; copy < layout.fatCount; ++copy) image += FatTable(layout).Bytes();
    image.resize(Bytes(layout.totalSectors));
    return image;
}

}  // namespace

IoResult FatDisk::Open(int drive, pc::DiskAccess access) {
    std::string boot, table;
    IoResult result = pc::OpenDiskette(drive, access, image_, status_);
    if (Failed(result) || Failed(result = Read(0, pc::SECTOR_SIZE, boot))) return result;
    const auto layout = LayoutOf(boot);
    if (!layout) return IoResult::UnknownMedia;
    // An image shorter than its boot sector claims is refused before the layout is put to use.
    if (Bytes(layout->totalSectors) > status_.size) return IoResult::SectorNotFound;
    layout_ = *layout;
    result = Read(Bytes(layout_.FatSector(0)), Bytes(layout_.sectorsPerFat), table);
    fat_ = FatTable(layout_, std::move(table));
    return result;
}

// Data clusters are numbered from FIRST_CLUSTER. On a 1.44 MB diskette the data begins at sector
// 33, so cluster 5 lies at sector 36, byte 18432.
int64_t FatDisk::OffsetOf(int cluster) const {
    return Bytes(layout_.DataSector() + (cluster - FIRST_CLUSTER) * layout_.sectorsPerCluster);
}

IoResult FatDisk::Read(int64_t offset, int64_t count, std::string& bytes) {
    bytes.resize(bytes.size() + count);
    size_t got = 0;
    const IoResult result = image_.ReadAt(offset, std::span(bytes).last(count), got);
    // A read that ends early counts as a failure. `bytes` has grown by the full count even then,
    // so its contents must not be used after one.
    return !Failed(result) && std::cmp_less(got, count) ? IoResult::SectorNotFound : result;
}

IoResult FatDisk::Read(const Chain& chain, std::string& bytes) {
    IoResult result = IoResult::Ok;
    ForEachRun(chain, [&](size_t first, size_t count) {
        if (!Failed(result)) result = Read(OffsetOf(chain[first]), count * layout_.ClusterSize(), bytes);
    });
    return result;
}

void FatDisk::Write(int64_t offset, std::string bytes) { changes_.push_back({offset, std::move(bytes)}); }

void FatDisk::Write(const Chain& chain, std::string bytes) {
    const size_t clusterSize = layout_.ClusterSize();
    // Data longer than the chain would be cut here, so the chain must be long enough beforehand.
    bytes.resize(chain.size() * clusterSize);
    ForEachRun(chain, [&](size_t first, size_t count) {
        Write(OffsetOf(chain[first]), bytes.substr(first * clusterSize, count * clusterSize));
    });
}

void FatDisk::WriteFat() {
    for (int copy = 0; copy < layout_.fatCount; ++copy) Write(Bytes(layout_.FatSector(copy)), fat_.Bytes());
}

// An empty change stands for the barrier, and Commit syncs when it meets one.
void FatDisk::Barrier() { changes_.emplace_back(); }

IoResult FatDisk::Commit(Durability durability) {
    if (durability == Durability::OnDisk) Barrier();
    std::vector<Change> undo;
    IoResult result = IoResult::Ok;
    // The queue is emptied whatever the outcome, so a failed commit is not tried again by the next
    // one.
    for (const Change& change : std::exchange(changes_, {})) {
        Change before{change.offset};
        if (Failed(result = Read(change.offset, std::ssize(change.bytes), before.bytes))) break;
        // The old bytes are kept before the write, as a write that fails may have changed part of
        // them.
        undo.push_back(std::move(before));
        result = change.bytes.empty() ? image_.Sync() : image_.WriteAt(change.offset, change.bytes);
        if (Failed(result)) break;
    }
    // Going backwards matters where changes overlap: the oldest contents are put back last.
    for (; Failed(result) && !undo.empty(); undo.pop_back()) {
        image_.WriteAt(undo.back().offset, undo.back().bytes);
    }
    // A full host disk under a sparse image is not a full diskette.
    return result == IoResult::DiskFull ? IoResult::WriteFault : result;
}

void CreateBlankImage(const std::string& hostPath) {
    std::unique_ptr<FileSink> sink;
    if (!Failed(CreateHostFile(hostPath, CreateMode::Private, nullptr, sink)) &&
        !Failed(sink->Write(BlankImage()))) {
        sink->Commit(std::nullopt, Durability::OnDisk);
    }
}

}  // namespace dos
