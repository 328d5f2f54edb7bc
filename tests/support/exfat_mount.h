// An exFAT image mounted through exfat-fuse, the way most systems read an exFAT stick. Only root may mount
// one.
#pragma once

#include <filesystem>
#include <string>

namespace tests {

class ExfatMount {
public:
    ExfatMount() = default;
    ExfatMount(const ExfatMount&) = delete;
    ExfatMount& operator=(const ExfatMount&) = delete;
    // Unmounts, which also gives the loop device back.
    ~ExfatMount();

    // Makes an empty file system in `image` and mounts it on the directory `at`. Returns why that cannot be
    // done here, or nothing.
    std::string Mount(const std::filesystem::path& image, const std::filesystem::path& at);
    // Mounts it again, so that what is read comes from the image and not from what the kernel kept of it.
    std::string Remount();

private:
    // Mounts the image as it is.
    std::string Attach();

    std::filesystem::path image_, at_;
};

}  // namespace tests
