/*
 * Runs the whole program from a key script and checks the exit code, the screen and the files it
 * leaves. Launch arguments, environment and terminal size are set on `pc` before a run. Within one
 * test `home/lintel.dat` carries over from run to run, so a later run or `Call` starts from what
 * an earlier one saved. The settings tests read that file by offset: a 14-byte first line, then
 * twenty 28-byte hot-key lines, path before command for each key, then the code tables.
 */
#include "lintel/shell/command_line.h"
#include "lintel/shell/directory_sort.h"
#include "lintel/shell/option_commands.h"
#include "lintel/shell/settings.h"
#include "lintel/ui/options.h"
#include "lintel/ui/user_hotkeys.h"
#include "tests/support/test_pc.h"

namespace tests {
namespace {

using namespace lintel;
using host::FileCall;
using ProgramTest = PcTest;

TEST_F(ProgramTest, EndsOnTheExitScreen) {
    EXPECT_EQ(pc.Run("<Esc>n<Click 4,13>y"), 0);
    EXPECT_EQ(pc.Row(6, 17), "██████████████████████████████████████████████▀▄");
    EXPECT_EQ(pc.Row(9, 17), "██             You have just left            ▒▒█");

    pc.launch.arguments = {"/Q", "/vxls"};
    pc.Run("<Esc>y");
    // With these switches each of the 25 by 80 cells must equal a default cell, so not even the
    // box of the exit screen may remain.
    EXPECT_EQ(pc.Screen().cells, std::vector<host::Cell>(25 * 80));
}

TEST_F(ProgramTest, TheSwitchScreenShowsTheSwitchesInRed) {
    pc.launch.arguments = {"/?"};
    EXPECT_EQ(pc.Run(), 0);
    EXPECT_EQ(pc.Row(10, 10, 50), "/25, /43, /50 choose # of lines (EGA/VGA)");
    std::vector<int> red;
    for (int col = 6; col < 74; ++col) {
        if (pc.Attribute(10, col) == 0x74) red.push_back(col);
    }
    // "/25, /43, /50" starts in column 10, so the switches cover 10-12, 15-17 and 20-22; the
    // commas and spaces between them must keep the normal colour.
    EXPECT_THAT(red, ElementsAre(10, 11, 12, 15, 16, 17, 20, 21, 22));
}

TEST_F(ProgramTest, RowsFollowSwitchAdapterAndTerminal) {
    // The fields are switch, adapter, terminal rows and expected rows. The adapter caps the
    // switch, as EGA turns /50 into 43, and the terminal caps both, as 24 rows turn it into 24.
    const std::tuple<const char*, const char*, int, int> cases[] = {
        {"/50", "vga", 60, 50}, {"/43", "vga", 49, 43}, {"/50", "ega", 60, 43}, {"/50", "cga", 60, 25},
        {"/50", "vga", 24, 24}, {"/0", "vga", 60, 25},  {"/X", "mcga", 60, 25}};
    for (const auto& [option, adapter, room, rows] : cases) {
        pc.launch.arguments = {"/Q", option};
        pc.launch.environment["PC_ADAPTER"] = adapter;
        pc.terminalRows = room;
        pc.Run("<F10>");
        EXPECT_EQ(pc.Screen().Rows(), rows) << option << adapter;
        EXPECT_THAT(pc.Row(rows), HasSubstr("= Abort"));
    }
}

TEST_F(ProgramTest, TheArgumentMayBeADosPathOrAHostPath) {
    pc.Write("d/My Docs/sub/a.txt");
    pc.MakeDirectory("away");
    // The expected paths are regular expressions in which a dot stands for a backslash or for one
    // of the three characters after the tilde of a shortened name. A directory outside the other
    // drives appears as F:, and a missing directory gives way to the root while its mask is kept.
    const std::pair<std::string, std::string> cases[] = {
        {"d:\\my docs\\sub\\*.t?t", "D:.MYDO~....SUB.\\*.T\\?T"},
        {pc.Host("d/My Docs/sub/"), "D:.MYDO~....SUB.\\*.\\*"},
        {"../d/My Docs/*.c", "D:.MYDO~....\\*.C"},
        {pc.Host("away"), "F:.\\*.\\*"},
        {"c:\\none\\*.c", "C:.\\*.C"},
        // A mask for long names is not cut to the length of an 8.3 one.
        {"CHANGELOG*.md", "C:.CHANGELOG\\*.MD"},
    };
    for (const auto& [argument, path] : cases) {
        pc.launch.arguments = {"/Q", argument};
        pc.Run();
        EXPECT_THAT(pc.Row(4, 17, 48), ::testing::MatchesRegex(path));
    }
}

TEST_F(ProgramTest, ExitSwitchWithoutAFileEndsAfterOneMessage) {
    pc.launch.arguments = {"/EXIT", "none~1.txt"};
    EXPECT_EQ(pc.Run(" "), 0);
    EXPECT_THAT(pc.Screens(), Showed("C:\\NONE~1.TXT"));

    pc.launch.arguments = {"/EXIT"};
    EXPECT_EQ(pc.Run(" "), 0);
    EXPECT_THAT(pc.Screens(), Showed("With /EXIT parameter, you must specify"));
}

TEST_F(ProgramTest, BreakAndHangUpStillSaveTheSettings) {
    EXPECT_EQ(pc.Run("<F6>s<Break> "), 255);
    EXPECT_EQ(pc.Row(3), "User termination with CTRL-BREAK.");
    EXPECT_EQ(pc.Row(6), "encountered error # 255 in Lintel version 4.11.");
    EXPECT_EQ(pc.Read("home/lintel.dat").substr(0, 14), "0030001 1000\r\n");

    // The sort order 3 in the third column comes from the run before, so a break must have saved
    // it; this run only turns the second column, the sound switch, to 1.
    pc.Run("<F2><HangUp>");
    EXPECT_EQ(pc.Read("home/lintel.dat").substr(0, 14), "0130001 1000\r\n");
}

TEST_F(ProgramTest, TheLastDirectoryIsReportedUnlessTheUserWantsToReturn) {
    pc.MakeDirectory("d/Long Name");
    pc.launch.environment["PC_CWD_FILE"] = pc.Host("cwd");
    pc.Run("<Enter><End><Enter><Esc>y");
    EXPECT_EQ(pc.Read("cwd"), pc.Host("d/Long Name\n"));

    // The same keys move to another directory first, yet the starting directory is reported once
    // the setting is switched.
    pc.Run("<Enter><End><Enter><Alt-S>c <Esc>y");
    EXPECT_EQ(pc.Read("cwd"), pc.Host("c\n"));
}

using SettingsTest = PcTest;

TEST_F(SettingsTest, OptionsComeBackAfterARestart) {
    pc.terminalRows = 50;
    pc.Run("<Ctrl-V><Alt-S>m <Alt-S>i1234<Enter><Alt-S>a <F6>#<Esc>y");
    // 1234 is above the limit and becomes 999, which fills columns 7 to 9 counted from 0; the 1
    // after it is the 12-hour clock.
    EXPECT_EQ(pc.Read("home/lintel.dat").substr(0, 14), "005000099910\r\n");
    pc.Run();
    EXPECT_EQ(pc.Screen().Rows(), 50);
    EXPECT_EQ(std::tuple(SaverMinutes, Clock12Hour, SortOrder), std::tuple(999, true, SORT_BY_NUMBER));
}

TEST_F(SettingsTest, TheOpeningScreenChoiceLastsButTheSwitchDoesNot) {
    pc.Run("<F2> <Esc>y");
    // Without arguments only the saved file can decide the value that the next call sees.
    pc.launch.arguments = {};
    pc.Call([] { EXPECT_FALSE(SkipOpeningScreen); });
    pc.Call(ToggleOpeningScreen, " ");
    pc.Call([] { EXPECT_TRUE(SkipOpeningScreen); });
}

TEST_F(SettingsTest, AnOddFileIsReadSafelyAndKeepsItsCodeTables) {
    const std::string tables = "$COMPDATA\r\nab\ncd";
    // The first line is short and has bad digits, which fall back to valid values. A hot-key text
    // has 25 columns, and a longer one is dropped, not cut: the second command cut to 25 would
    // read "rm -r projects/old-builds" and remove the parent directory.
    pc.Write("home/lintel.dat", "0x9000zabc\nC:\\UTIL<\r\nrm -r old/x\r\n" + std::string(26, 'x') +
                                    "<\r\nrm -r projects/old-builds/x  <\r\n" + tables);
    pc.Call([] {
        EXPECT_EQ(std::tuple(SoundOff, SortOrder, SaverMinutes), std::tuple(true, SORT_UNSORTED, 0));
        EXPECT_EQ(HotkeyDescription(1), "[PATH] C:\\UTIL");
        EXPECT_EQ(HotkeyDescription(2), "<unused>");
        HotkeysChanged = true;
    });
    const std::string saved = pc.Read("home/lintel.dat");
    EXPECT_EQ(saved.substr(0, 42), "0100001  000\r\nC:\\UTIL                  <\r\n");
    // 14 + 20 * 28 = 574: the missing hot-key lines are filled in, and the tables follow byte for
    // byte, mixed line ends included.
    EXPECT_EQ(saved.substr(574), tables);
}

TEST_F(SettingsTest, ASaveKeepsWhatAnotherLintelSavedMeanwhile) {
    const std::string line = "                         <\r\n";
    pc.Call([&] {
        SoundOff = true;
        HotkeyPaths[2] = "C:\\SRC";
        HotkeysChanged = true;
        std::string other = pc.Read("home/lintel.dat");
        // Stands in for a second program saving while this one runs: sort order 4, 50 minutes and
        // a command for key 1. Both replacements keep the length, so the offsets stay valid.
        other.replace(0, 14, "0040001 5000\r\n").replace(14 + 28, 28, "MAKE" + line.substr(4));
        pc.Write("home/lintel.dat", other);
    });
    const std::string saved = pc.Read("home/lintel.dat");
    // The merge goes field by field: the sound switch is ours, the sort order and the minutes are
    // theirs.
    EXPECT_EQ(saved.substr(0, 14), "0140001 5000\r\n");
    EXPECT_EQ(saved.substr(14, 3 * 28), line + "MAKE" + line.substr(4) + "C:\\SRC" + line.substr(6));
}

TEST_F(SettingsTest, TheSettingsFileIsSavedThroughItsLink) {
    pc.Run();
    const std::string old = pc.Read("home/lintel.dat");
    pc.Write("d/settings", old);
    std::filesystem::remove(pc.Host("home/lintel.dat"));
    pc.Link("home/lintel.dat", pc.Host("d/settings"));
    pc.Call([] { SoundOff = !SoundOff; });
    EXPECT_TRUE(std::filesystem::is_symlink(pc.Host("home/lintel.dat")));
    EXPECT_NE(pc.Read("d/settings"), old);
}

// Unlike a link that was there at the start, this one must not be followed. Since a save also
// merges what the file holds by then, the last check makes sure that no line of the private text
// was taken for a hot key.
TEST_F(SettingsTest, ALinkThatTakesTheNameWhileRunningIsReplacedNotWrittenOrRead) {
    pc.Run();
    const std::string old = pc.Read("home/lintel.dat");
    const std::string privateText = "first private line\r\nsecond private line\r\n";
    pc.Write("d/private", privateText);
    pc.Call([&] {
        SoundOff = !SoundOff;
        std::filesystem::remove(pc.Host("home/lintel.dat"));
        pc.Link("home/lintel.dat", pc.Host("d/private"));
    });
    EXPECT_EQ(pc.Read("d/private"), privateText);
    EXPECT_FALSE(std::filesystem::is_symlink(pc.Host("home/lintel.dat")));
    const std::string saved = pc.Read("home/lintel.dat");
    EXPECT_EQ(saved[1], SoundOff ? '1' : '0');
    EXPECT_EQ(saved.substr(14), old.substr(14));
}

TEST_F(SettingsTest, AFailedSaveIsReportedAndLeavesTheOldFile) {
    pc.Run();
    const std::string old = pc.Read("home/lintel.dat");
    // A disk can fill up at any of these three steps, so the old file may be replaced only after
    // the new one has been closed without an error.
    const std::pair<FileCall, const char*> cases[] = {{FileCall::Create, "Unable to open data file"},
                                                      {FileCall::Write, "Unable to write configuration"},
                                                      {FileCall::Close, "Unable to save configuration"}};
    for (const auto& [call, message] : cases) {
        pc.Fail(call, "/home/", dos::IoResult::DiskFull);
        pc.Run("<F2> <Esc>y");
        EXPECT_THAT(pc.Screen(), ::testing::AllOf(Shows(message), Shows("Disk full.")));
        EXPECT_EQ(pc.Read("home/lintel.dat"), old);
    }
}

}  // namespace
}  // namespace tests
