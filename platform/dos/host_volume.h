// A host directory as a drive. It lists directories first, then files, each in the order of their names.
#pragma once

#include "platform/dos/volume.h"

namespace dos {

class HostVolume : public Volume {
public:
    // `root` is an absolute host path without links.
    explicit HostVolume(std::string root) : root_(std::move(root)) {}

    const std::string& Root() const { return root_; }

    DriveKind Kind() const override { return DriveKind::Fixed; }
    std::string Label() override { return ""; }
    IoResult FreeSpace(const VolumePath& directory, int64_t& bytes) override;
    IoResult List(const VolumePath& directory, const EntryFilter& wanted, Listed listed,
                  std::vector<FileInfo>& entries) override;
    IoResult Describe(const VolumePath& path, FileInfo& info) override;
    IoResult DescribeListed(const VolumePath& path, FileInfo& info) override;
    IoResult Open(const VolumePath& path, host::Links links, std::unique_ptr<FileSource>& source) override;
    IoResult Create(const VolumePath& path, CreateMode mode, const FileDetails* model,
                    std::unique_ptr<FileSink>& sink) override;
    IoResult SetAttributes(const VolumePath& path, Attributes attributes) override;
    IoResult Erase(const VolumePath& path) override;
    IoResult Rename(const VolumePath& from, const VolumePath& to, Overwrite overwrite) override;
    IoResult MakeDirectory(const VolumePath& path) override;
    IoResult RemoveDirectory(const VolumePath& path) override;
    std::unique_ptr<DirectoryHold> Hold(const VolumePath& path, host::Links links) override;
    std::optional<std::string> HostPath(const VolumePath& path) override;

private:
    struct Held {
        VolumePath path;
        std::string hostPath;
    };
    class HostHold;

    enum class Purpose {
        Existing,  // or to be created
        Examined,  // the same, only looked at: whoever asks has no use for telling a missing directory apart
        Shown,     // an existing entry, only looked at: only the one that was listed
        ToChange,  // an existing entry that is to be changed: only the one that was listed
        ToRemove,  // the same, after which a new file of that name is named as typed
    };
    using Action = std::function<IoResult(const std::string& hostPath)>;

    std::optional<std::string> Resolve(const VolumePath& path) const;
    // Runs `action` on an entry below the root, and tells a missing directory from a missing file unless the
    // entry is only examined.
    IoResult OnEntry(const VolumePath& path, Purpose purpose, const Action& action) const;
    IoResult Describe(const VolumePath& path, Purpose purpose, FileInfo& info);

    std::string root_;
    // Innermost last. A path below one of these is resolved from there on, which a deep tree needs.
    std::vector<const Held*> held_;
};

}  // namespace dos
