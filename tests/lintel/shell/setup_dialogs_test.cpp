/*
 * Drives the file mask prompt and the hot-key setup by keys and mouse. Results are read from the
 * program's globals after a run; for stored hot keys another run comes first, so that the values
 * come from the settings file.
 */
#include "lintel/shell/directory_list.h"
#include "lintel/ui/user_hotkeys.h"
#include "tests/support/test_pc.h"

namespace tests {
namespace {

using namespace lintel;
using ::testing::AllOf;
using FileMaskTest = PcTest;
using HotkeySetupTest = PcTest;

TEST_F(FileMaskTest, OnlyAnAcceptedMaskChangesTheList) {
    pc.Write("C:\\A.TXT");
    pc.Write("C:\\B.DOC");
    pc.Run("+<Ctrl-M>*.doc<Esc><Ctrl-M>*.txt<Enter>");
    // Esc dropped *.doc. Both files were marked, but the one that the accepted mask hides no
    // longer counts.
    EXPECT_THAT(pc.Screen(), AllOf(Shows("C:\\*.TXT"), Not(Shows("DOC")), Shows("1 file marked")));

    pc.Run("<Ctrl-M>x<Enter><Ctrl-M><Del><Enter>");
    EXPECT_EQ(FileMask, "*.*");
}

TEST_F(HotkeySetupTest, FieldsWrapAroundAndAreThereAfterARestart) {
    // Shift-Tab from the first path wraps to the last command, and Up from the first path to the
    // last path. Esc drops only "lost", the field still being edited.
    pc.Run("<Ctrl-H>d:<Shift-Tab>ten<Tab><Up>p10<Down><Enter>one<Click 8,50>three<Down>lost<Esc><Alt-R>");
    EXPECT_THAT(pc.Screen(), Shows("{d:} one"));
    pc.Run();
    EXPECT_THAT(HotkeyPaths, ElementsAre("", "d:", "", "", "", "", "", "", "", "", "p10"));
    EXPECT_THAT(HotkeyCommands, ElementsAre("", "one", "", "three", "", "", "", "", "", "", "ten"));
}

TEST_F(HotkeySetupTest, AClickAnywhereOnHelpOfTheMenuBarShowsItsPage) {
    for (const char* click : {"<Click 1,73>", "<Click 1,79>"}) {
        pc.Run(std::string("<Ctrl-H>") + click);
        EXPECT_THAT(pc.Screen(), Shows("Setting up hot keys")) << click;
    }
}

TEST_F(HotkeySetupTest, APathFromTheTreeIsStoredWholeOrNotAtAll) {
    // C:\AAAAAAAA\BBBBBBBB\CCCC has exactly 25 characters and fits; with \D it has 27 and is
    // refused, which leaves the stored "old" and not the unfinished "typed".
    pc.MakeDirectory("c/aaaaaaaa/bbbbbbbb/cccc/d");
    pc.Run(
        "<Ctrl-H><F8><Enter><End><Up><Enter><Down>old<Down><Up>typed<Click 20,29><Enter><End><Enter> "
        "<Click 17,48>");
    EXPECT_THAT(pc.Screens(), Showed("This path is too long for a hot key:"));
    EXPECT_THAT(pc.Screen(), Not(Shows("Hot-Key Setup")));
    pc.Run();
    EXPECT_EQ(HotkeyPaths[1], "C:\\AAAAAAAA\\BBBBBBBB\\CCCC");
    EXPECT_EQ(HotkeyPaths[2], "old");
}

}  // namespace
}  // namespace tests
