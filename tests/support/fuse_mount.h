// A file system image mounted through FUSE: exFAT through exfat-fuse, the way most systems read an exFAT
// stick, or ext4 through fuse2fs, which keeps one number per file. Only root may mount one.
#pragma once

#include <filesystem>
#include <string>

namespace tests {

enum class FuseDriver { Exfat, Ext4 };

class FuseMount {
public:
    FuseMount() = default;
    FuseMount(const FuseMount&) = delete;
    FuseMount& operator=(const FuseMount&) = delete;
    // Unmounts, which also gives the loop device back.
    ~FuseMount();

    // Makes an empty file system in `image` and mounts it on the directory `at`; with `bound`, mounts it
    // beside `at` and binds its folder of that name on `at`. Returns why that cannot be done here, or
    // nothing.
    std::string Mount(const std::filesystem::path& image, const std::filesystem::path& at, FuseDriver driver,
                      const std::string& bound = "");
    // Unmounts the whole file system where it is seen beside the bound folder, which stays bound; Remount
    // brings it back.
    std::string HideWhole();
    // Mounts it again, so that what is read comes from the image and not from what the kernel kept of it.
    std::string Remount();
    // Where the whole file system is seen.
    const std::filesystem::path& Whole() const { return whole_; }

private:
    // Mounts the image as it is.
    std::string Attach();
    void Detach();

    FuseDriver driver_ = FuseDriver::Exfat;
    std::filesystem::path image_, at_, whole_;
    std::string bound_;
};

}  // namespace tests
