// A PC whose drive A: is the image file a.img, and the host's own tools to make and judge such images.
#pragma once

#include "tests/support/test_pc.h"

namespace tests {

class DisketteTest : public PcTest {
protected:
    DisketteTest() { pc.launch.environment["PC_DRIVE_A"] = pc.Host("a.img"); }
    ~DisketteTest() override;

    // Runs a shell command in the scratch folder; to mtools, the image is A: as well.
    std::string Tool(const std::string& command) const;
    // Puts another, empty diskette into the drive.
    void InsertDiskette(int kilobytes = 1440) const;
    std::string Image() const { return pc.Read("a.img"); }
    // Changes the image in place.
    void Patch(size_t offset, std::string_view bytes) const;

    // Every path on the diskette as mtools sees it, one a line.
    std::string Paths() const { return Tool("mdir -a -b -/ a: | sort"); }
    // Whatever fsck.fat finds wrong.
    std::string Complaints() const;
};

}  // namespace tests
