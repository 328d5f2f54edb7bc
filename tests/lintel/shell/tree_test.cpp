/*
 * Opens the directory tree of a drive and checks how it is drawn, how a directory is picked and
 * where the tree stops. Picks are judged by the path that the panel shows afterwards, the drawing
 * by screen rows from row 2 on. The last test uses a diskette image, because it needs DOS
 * attributes on the directories.
 */
#include "lintel/shell/directory_tree.h"
#include "lintel/ui/text.h"
#include "tests/support/diskette_fixture.h"
#include "tests/support/test_pc.h"

namespace tests {
namespace {

class TreeTest : public PcTest {
protected:
    TreeTest() {
        for (const char* path : {"c/dos/util", "c/work/src/lib", "c/work/test", "c/.hidden"}) {
            pc.MakeDirectory(path);
        }
    }

    std::string PanelPath() const { return pc.Row(4, 17, 48); }
};

TEST_F(TreeTest, DrawsTheDriveWithLinksAndUnreadableDirectoriesAsLeaves) {
    // The link leads back to its own parent's parent, so following it would never end. DOS loses
    // UTIL because its listing fails, and .hidden is left out.
    pc.Link("c/work/up", "..");
    pc.Fail(host::FileCall::List, "/dos", dos::IoResult::AccessDenied);
    pc.launch.directory = pc.Host("c/work/src");
    pc.Run("<Shift-F10><Enter>");

    const char* const expected[] = {
        " ROOT",         " ├───DOS",    " └───WORK", "     ├───SRC", "     │   └───LIB",
        "     ├───TEST", "     └───UP", ""};
    for (int i = 0; i < std::ssize(expected); ++i) EXPECT_EQ(pc.Row(2 + i), expected[i]);
    // Row 5 holds SRC, the directory the program started in, which is shown as selected.
    EXPECT_EQ(pc.Attribute(5, 10), 112);
}

TEST_F(TreeTest, PicksByKeyAndMouse) {
    // The selection survives Esc: Down reaches DOS, and after reopening Down goes on to UTIL. The
    // case that creates A comes last, since a new directory changes what Down reaches.
    const std::pair<const char*, const char*> cases[] = {
        {"<Shift-F10>c<End><Enter>", "C:\\WORK\\TEST\\*.*"},
        {"<Shift-F10>c<Click LIB><Click LIB>", "C:\\WORK\\SRC\\LIB\\*.*"},
        {"<Shift-F10>c<Down><Esc><Shift-F10>c<Down><Click ENTER>", "C:\\DOS\\UTIL\\*.*"},
        {"<F10><F8>c<Down><Enter><Enter>", "C:\\DOS\\*.*"},
        {"<Shift-F10>c<Esc><Ins>a<Enter><Shift-F10>c<Down><Enter>", "C:\\A\\*.*"},
    };
    for (const auto& [script, path] : cases) {
        pc.Run(script);
        EXPECT_EQ(PanelPath(), path) << script;
    }
}

TEST_F(TreeTest, APathTooLongForTheFieldIsUsedWhole) {
    std::string deep = "d";
    // The full chain has 2 + 10 * 7 + 8 * 8 = 136 characters, counted from the drive letter.
    for (int level = 0; level < 18; ++level) deep += "/level" + std::to_string(level);
    pc.MakeDirectory(deep);
    pc.Run("<F10><F8>d<End><Enter><Enter>");
    EXPECT_THAT(pc.Screen(), Shows("LEVEL16 "));
}

TEST_F(TreeTest, ALargeTreeStopsAtItsLimitAndScrolls) {
    for (int i = 0; i < 510; ++i) pc.MakeDirectory("d/d" + lintel::RightAligned(i, 3, '0'));
    pc.Run("<Shift-F10>d<End><Click 1,2>");
    // ROOT takes one of the 500 entries, so D498 is the last. End shows D477 to D498 in the 22
    // rows, and the click scrolls back by one.
    EXPECT_EQ(lintel::TreeEntryCount(), 500);
    EXPECT_EQ(pc.Row(2) + pc.Row(23), " ├───D476 ├───D497");
}

TEST_F(TreeTest, NoTreeAfterEscOrForAMissingDrive) {
    pc.Run("<Shift-F10>c<Busy 5><Esc>");
    EXPECT_EQ(lintel::TreeEntryCount(), 0);
    EXPECT_EQ(PanelPath(), "C:\\*.*");
    pc.Run("<Shift-F10>q");
    EXPECT_THAT(pc.Screen(), Shows("Unable to read the tree for drive Q."));
}

using TreeOnDisketteTest = DisketteTest;

TEST_F(TreeOnDisketteTest, LeavesOutOnlyHiddenAndSystemDirectories) {
    InsertDiskette();
    Tool(
        "mmd a:/plain a:/arch a:/ro a:/hid a:/sys && mattrib +a a:/arch && mattrib +r a:/ro && "
        "mattrib +h a:/hid && mattrib +s a:/sys");
    pc.Run("<Shift-F10>a");
    // The archive and read-only attributes do not hide a directory. The entries stand in the order
    // in which they were made.
    const char* const expected[] = {" ROOT", " ├───PLAIN", " ├───ARCH", " └───RO", ""};
    for (int i = 0; i < std::ssize(expected); ++i) EXPECT_EQ(pc.Row(2 + i), expected[i]);
}

}  // namespace
}  // namespace tests
