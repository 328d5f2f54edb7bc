/*
 * Makes a 64 MiB image with the host's mkfs tools and mounts it through FUSE by shell commands.
 * Mount checks what the host offers, makes the image and records the paths; Attach works from
 * those records alone, so Remount can repeat it on the same image. Text that comes back is the
 * reason for a failure, and an empty string means success. An empty at_ means that there is
 * nothing to unmount.
 */
#include "tests/support/fuse_mount.h"

#include <unistd.h>

#include <array>
#include <cstdio>

namespace tests {
namespace {

// Runs a command of the host's shell; its output when it fails, or nothing when it succeeds.
std::string Failure(const std::string& command) {
    FILE* output = popen(("PATH=$PATH:/usr/sbin:/sbin; " + command + " 2>&1").c_str(), "r");
    if (!output) return "cannot run " + command;
    std::string text;
    std::array<char, 256> buffer{};
    for (size_t count; (count = fread(buffer.data(), 1, buffer.size(), output)) > 0;) {
        text.append(buffer.data(), count);
    }
    if (pclose(output) == 0) return "";
    // A command may fail without a word, and an empty result would pass for success, so its own
    // text is reported instead.
    return text.empty() ? "failed: " + command : text;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.native() + "'"; }

}  // namespace

std::string FuseMount::Mount(const std::filesystem::path& image, const std::filesystem::path& at,
                             FuseDriver driver, const std::string& bound) {
    const bool exfat = driver == FuseDriver::Exfat;
    if (geteuid() != 0) return "only root may mount an image";
    if (access("/dev/fuse", R_OK | W_OK) != 0) return "no /dev/fuse";
    const std::string tools = exfat ? "mkfs.exfat mount.exfat-fuse losetup" : "mkfs.ext4 fuse2fs";
    // The loop stops at the first tool it cannot find and prints its bare name. With mkfs.ext4
    // present and fuse2fs absent, Mount returns "no fuse2fs (packages e2fsprogs, fuse2fs)".
    const std::string missing = Failure(
        "for tool in " + tools + "; do command -v $tool >/dev/null || { printf %s $tool; exit 1; }; done");
    if (!missing.empty()) {
        return "no " + missing +
               (exfat ? " (packages exfatprogs, exfat-fuse)" : " (packages e2fsprogs, fuse2fs)");
    }
    const std::string made =
        Failure("truncate -s 64M " + Quoted(image) + " && " + (exfat ? "mkfs.exfat " : "mkfs.ext4 -q -F ") +
                Quoted(image) + " >/dev/null");
    if (!made.empty()) return "cannot make an image: " + made;
    // Recorded only once the image exists: when an earlier step of a first Mount fails, at_ is
    // still empty and the destructor leaves the host alone.
    driver_ = driver;
    image_ = image;
    at_ = at;
    bound_ = bound;
    // With `at` "/x/d" and `bound` "c", the file system is mounted on "/x/d.whole", and
    // "/x/d.whole/c" is then bound on "/x/d".
    whole_ = bound.empty() ? at : std::filesystem::path(at.native() + ".whole");
    if (!bound.empty()) std::filesystem::create_directories(whole_);
    return Attach();
}

std::string FuseMount::Attach() {
    // The loop device is let go at once: it stays while the file system is mounted, and then goes by itself,
    // whatever becomes of the test.
    const std::string failure =
        driver_ == FuseDriver::Exfat
            ? Failure("set -e; loop=$(losetup -f --show " + Quoted(image_) +
                      "); mount.exfat-fuse \"$loop\" " + Quoted(whole_) +
                      " || { losetup -d \"$loop\"; exit 1; }; losetup -d \"$loop\"")
            : Failure("fuse2fs " + Quoted(image_) + " " + Quoted(whole_) + " -o fakeroot");
    // fuse2fs may report success before it mounts, and also where it then refuses to, as on a folder that
    // is not empty.
    const bool mounted = failure.empty() && Failure("for try in $(seq 40); do mountpoint -q " +
                                                    Quoted(whole_) + " && exit 0; sleep 0.05; done; exit 1")
                                                .empty();
    // The folder is made inside the mounted file system, so it is stored in the image, and mkdir
    // -p accepts it on the next Attach.
    const std::string binding = !mounted || bound_.empty()
                                    ? ""
                                    : Failure("mkdir -p " + Quoted(whole_ / bound_) + " && mount --bind " +
                                              Quoted(whole_ / bound_) + " " + Quoted(at_));
    if (mounted && binding.empty()) return "";
    // When the mount command succeeds but no mount point appears in 40 tries, about two seconds,
    // there is no output to quote, hence the fixed text.
    const std::string why =
        failure.empty() && !mounted ? "nothing is mounted on " + whole_.native() : failure + binding;
    // Takes down a mount whose binding failed. It needs at_, so at_ is cleared only afterwards.
    Detach();
    at_.clear();
    return "cannot mount the image: " + why;
}

// The bound folder keeps the file system alive after this. A later Detach tries whole_ again and
// ignores that it is no longer mounted.
std::string FuseMount::HideWhole() {
    return bound_.empty() ? "nothing is bound" : Failure("umount " + Quoted(whole_));
}

void FuseMount::Detach() {
    // Without a bound folder at_ and whole_ are the same path, so an empty path takes the first
    // place and the mount is undone once. Where a plain umount fails, as on a busy mount, umount
    // -l detaches it lazily.
    for (const std::filesystem::path& point : {bound_.empty() ? std::filesystem::path() : at_, whole_}) {
        if (!point.empty()) Failure("umount " + Quoted(point) + " || umount -l " + Quoted(point));
    }
}

std::string FuseMount::Remount() {
    Detach();
    return Attach();
}

FuseMount::~FuseMount() {
    if (at_.empty()) return;
    Detach();
    if (!bound_.empty()) std::filesystem::remove(whole_);
}

}  // namespace tests
