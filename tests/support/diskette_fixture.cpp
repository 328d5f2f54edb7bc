#include "tests/support/diskette_fixture.h"

#include "platform/pc/diskette.h"

namespace tests {

DisketteTest::~DisketteTest() { pc::InjectDiskFaults(nullptr); }

std::string DisketteTest::Tool(const std::string& command) const {
    pc.Write("mtoolsrc", "drive a: file=\"a.img\"\n");
    return Shell("cd '" + pc.Host("").native() +
                 "' && export MTOOLSRC=mtoolsrc LC_ALL=C.UTF-8 PATH=$PATH:/usr/sbin && " + command);
}

void DisketteTest::InsertDiskette(int kilobytes) const {
    Tool("mkfs.fat -C new.img " + std::to_string(kilobytes) + " && mv new.img a.img");
}

void DisketteTest::Patch(size_t offset, std::string_view bytes) const {
    pc.Write("a.img", Image().replace(offset, bytes.size(), bytes));
}

std::string DisketteTest::Complaints() const {
    // Lintel's boot sector has its notice where later ones have a copy of the label, which fsck.fat would
    // add.
    return Tool(
        "fsck.fat -n a.img 2>&1 | sed -e '1{/^fsck.fat [0-9]/d}' -e \"/abel '' stored in boot sector/{N;d}\" "
        "-e '/^$/d' -e '/^Leaving filesystem unchanged/d' -e '/^a.img: .* clusters$/d'");
}

}  // namespace tests
