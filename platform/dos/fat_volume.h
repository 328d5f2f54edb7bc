// A diskette drive with the FAT12 file system. It lists entries in the order in which they are stored.
#pragma once

#include "platform/dos/volume.h"

namespace dos {

// Serves the Volume interface from a diskette drive, keeping nothing between calls but the drive's
// number. Calls that look at files or directories open the disk anew, so they see whichever
// diskette is in the drive at that moment. The sources and sinks handed out carry their own copy
// of the number and do not need this object to stay alive. No entry here is reported as a link, so
// `links` changes nothing.
class FatVolume : public Volume {
public:
    // The BIOS's number of the drive.
    explicit FatVolume(int drive) : drive_(drive) {}

    DriveKind Kind() const override { return DriveKind::Removable; }
    std::string Label() override;
    IoResult FreeSpace(const VolumePath& directory, int64_t& bytes) override;
    IoResult List(const VolumePath& directory, const EntryFilter& wanted, Listed listed,
                  std::vector<FileInfo>& entries) override;
    IoResult Describe(const VolumePath& path, FileInfo& info) override;
    IoResult Open(const VolumePath& path, host::Links links, std::unique_ptr<FileSource>& source) override;
    IoResult Create(const VolumePath& path, CreateMode mode, const FileDetails* model,
                    std::unique_ptr<FileSink>& sink) override;
    IoResult SetAttributes(const VolumePath& path, Attributes attributes) override;
    IoResult Erase(const VolumePath& path) override;
    IoResult Rename(const VolumePath& from, const VolumePath& to, Overwrite overwrite) override;
    IoResult MakeDirectory(const VolumePath& path) override;
    IoResult RemoveDirectory(const VolumePath& path) override;
    bool HasLongName(const VolumePath& path) override;
    bool HoldsSameDiskAs(const Volume& other) const override;
    std::optional<host::FileIdentity> Medium() const override;

private:
    int drive_;
};

}  // namespace dos
