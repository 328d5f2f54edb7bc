/*
 * Covers the start of the PC: which settings stop it, which drive and directory it begins in, and
 * which data files it puts in the home directory. The tests prepare pc.launch or a Program, start
 * it through Run, Call or RunProgram, and then compare exit code, messages, path or files.
 * Settings are read at launch, so they have to be in place before that call.
 */
#include "platform/dos/drives.h"
#include "tests/support/test_pc.h"

namespace tests {
namespace {

using BootTest = PcTest;

TEST_F(BootTest, ABadSettingIsOneLineThatNamesIt) {
    pc.Write("file");
    const dos::Environment good = pc.launch.environment;
    for (const std::string name : {"PC_DRIVE_F", "PC_ADAPTER", "LINTEL_HOME"}) {
        // Going back to the good settings leaves one bad setting per round, so the message can
        // only be about that one.
        pc.launch.environment = good;
        pc.launch.environment[name] = pc.Host("file");
        EXPECT_EQ(pc.Run(), 255);
        EXPECT_THAT(pc.Console().errors, ::testing::MatchesRegex("lintel: " + name + "[^\n]*\n"));
    }
}

TEST_F(BootTest, ADisketteIsNeverADirectoryOrADevice) {
    for (const std::string value : {"/", "/dev/null"}) {
        pc.launch.environment["PC_DRIVE_B"] = value;
        EXPECT_EQ(pc.Run(), 255);
        EXPECT_EQ(pc.Console().errors, "lintel: PC_DRIVE_B does not name an image file\r\n");
    }
}

TEST_F(BootTest, StartsOnTheDriveThatGivesTheShortestPath) {
    const std::string deep = "c/aaaaaaaa/bbbbbbbb/cccccccc/dddddddd/eeeeeeee/ffffffff/gggggggg/hhhhhhhh";
    pc.launch.environment["PC_DRIVE_F"] = pc.Host("c/work");
    const std::pair<std::string, std::string> cases[] = {{"c/Other", "C:\\OTHER"},
                                                         {"c/work/src", "F:\\SRC"},
                                                         {"c/workshop", "C:\\WORKSHOP"},
                                                         {"away", "E:\\"},
                                                         {deep, "E:\\"}};
    for (const auto& [directory, path] : cases) pc.MakeDirectory(directory);
    for (const auto& [directory, path] : cases) {
        std::string start;
        pc.launch.directory = pc.Host(directory);
        pc.Call([&] { start = dos::ExpandPath("."); });
        EXPECT_EQ(start, path);
    }
}

TEST_F(BootTest, HelpFilesAreRefreshedButSettingsAreNot) {
    using Kind = platform::DataFile::Kind;
    const platform::Program program{
        "test", [] {}, {{"a.dat", "new", Kind::Settings}, {"a.hlp", "new", Kind::Help}}};
    pc.RunProgram(program);
    EXPECT_EQ(pc.Read("home/a.dat"), "new");

    // Both files now differ from the program's data, so the second run shows which kind is
    // overwritten.
    pc.Write("home/a.dat", "mine");
    pc.Write("home/a.hlp", "old");
    pc.RunProgram(program);
    EXPECT_EQ(pc.Read("home/a.dat"), "mine");
    EXPECT_EQ(pc.Read("home/a.hlp"), "new");
}

}  // namespace
}  // namespace tests
