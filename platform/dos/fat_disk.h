// The diskette in a drive, for the length of one call. Nothing is remembered between calls, so a disk may be
// changed at any time. Changes are gathered, and then reach the image all together or not at all.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/fat_records.h"
#include "platform/dos/volume.h"

namespace dos {

// The result for a chain or a directory that makes no sense.
constexpr IoResult DAMAGED_DISK = IoResult::SectorNotFound;

class FatDisk {
public:
    IoResult Open(int drive, pc::DiskAccess access);

    const FatLayout& Layout() const { return layout_; }
    host::FileIdentity Identity() const { return {status_.identity.device, status_.identity.inode}; }
    FatTable& Fat() { return fat_; }
    // For each cluster, how many chains of the disk's entries pass through it; empty until someone counts.
    std::vector<int>& Owners() { return owners_; }

    int64_t OffsetOf(int cluster) const;
    int64_t ClustersFor(int64_t size) const {
        return (size + layout_.ClusterSize() - 1) / layout_.ClusterSize();
    }

    // These two add to `bytes`. They do not see changes that are still to be committed.
    IoResult Read(int64_t offset, int64_t count, std::string& bytes);
    IoResult Read(const Chain& chain, std::string& bytes);

    void Write(int64_t offset, std::string bytes);
    // The rest of the clusters is cleared.
    void Write(const Chain& chain, std::string bytes);
    // Every copy of the table, as it is now.
    void WriteFat();
    // What was written before is to be on disk before anything that follows.
    void Barrier();
    // Makes the changes in the order in which they were written.
    IoResult Commit(Durability durability = Durability::Cached);

private:
    struct Change {
        int64_t offset = 0;
        std::string bytes;  // none for a barrier
    };

    host::OpenFile image_;
    host::FileStatus status_;
    FatLayout layout_;
    FatTable fat_;
    std::vector<int> owners_;
    std::vector<Change> changes_;
};

// Makes an empty 1.44 MB diskette, unless something has the name already. It is for its owner alone, as it
// may come to hold copies of private files.
void CreateBlankImage(const std::string& hostPath);

}  // namespace dos
