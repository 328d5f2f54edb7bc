#include "tests/support/exfat_mount.h"

#include <unistd.h>

#include <array>
#include <cstdio>

namespace tests {
namespace {

// Runs a command of the host's shell; its output when it fails, or nothing when it succeeds.
std::string Failure(const std::string& command) {
    FILE* output = popen((command + " 2>&1").c_str(), "r");
    if (!output) return "cannot run " + command;
    std::string text;
    std::array<char, 256> buffer{};
    for (size_t count; (count = fread(buffer.data(), 1, buffer.size(), output)) > 0;) {
        text.append(buffer.data(), count);
    }
    if (pclose(output) == 0) return "";
    return text.empty() ? "failed: " + command : text;
}

}  // namespace

std::string ExfatMount::Mount(const std::filesystem::path& image, const std::filesystem::path& at) {
    if (geteuid() != 0) return "only root may mount an exFAT image";
    if (access("/dev/fuse", R_OK | W_OK) != 0) return "no /dev/fuse";
    const std::string missing = Failure(
        "export PATH=$PATH:/usr/sbin:/sbin; for tool in mkfs.exfat mount.exfat-fuse losetup; do command -v "
        "$tool "
        ">/dev/null || { printf %s $tool; exit 1; }; done");
    if (!missing.empty()) return "no " + missing + " (packages exfatprogs, exfat-fuse)";
    const std::string made = Failure("PATH=$PATH:/usr/sbin:/sbin; truncate -s 64M '" + image.native() +
                                     "' && mkfs.exfat '" + image.native() + "' >/dev/null");
    if (!made.empty()) return "cannot make an exFAT image: " + made;
    image_ = image;
    at_ = at;
    return Attach();
}

std::string ExfatMount::Attach() {
    // The loop device is let go at once: it stays while the file system is mounted, and then goes by itself,
    // whatever becomes of the test.
    const std::string failure = Failure("PATH=$PATH:/usr/sbin:/sbin; set -e; loop=$(losetup -f --show '" +
                                        image_.native() + "'); mount.exfat-fuse \"$loop\" '" + at_.native() +
                                        "' || { losetup -d \"$loop\"; exit 1; }; losetup -d \"$loop\"");
    if (failure.empty()) return "";
    at_.clear();
    return "cannot mount an exFAT image: " + failure;
}

std::string ExfatMount::Remount() {
    const std::string failure = Failure("umount '" + at_.native() + "'");
    return failure.empty() ? Attach() : "cannot unmount: " + failure;
}

ExfatMount::~ExfatMount() {
    if (!at_.empty()) Failure("umount '" + at_.native() + "' || umount -l '" + at_.native() + "'");
}

}  // namespace tests
