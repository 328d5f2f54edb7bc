/*
 * Checks that the program moves its memory out of the way while a child runs and gets it back
 * intact, or else fails cleanly. Swap plants a pattern, inspects it from the console's beforeChild
 * hook and compares it again after the command. The tests steer the image into expanded memory or
 * into a file on C:, with /NOEMS, by taking pages or by blocking names. Injected failures then
 * cover the way out and the way back.
 */
#include "lintel/shell/commands/swap.h"

#include "lintel/shell/commands/ems.h"
#include "platform/dos/directory.h"
#include "platform/dos/interpreter.h"
#include "platform/dos/memory_blocks.h"
#include "platform/pc/vectors.h"
#include "tests/support/test_pc.h"

namespace tests {
namespace {

using namespace lintel;
using host::FileCall;
namespace ems = pc::ems;

class SwapTest : public PcTest {
protected:
    // Runs `command` with a pattern on the far heap, which must be gone meanwhile and back afterwards.
    int Swap(
        const std::string& command, const std::function<void()>& meanwhile = [] {}) {
        constexpr uint32_t SIZE = 50'001;
        const std::span<char> block = pc::MemoryAt(dos::GetMem(SIZE), SIZE);
        // Values run from 1 to 251 and start over, so i = 250 gives 251 and i = 251 gives 1.
        // Cleared memory cannot match, nor can a copy displaced by a 16-byte paragraph or a
        // 16384-byte page.
        for (size_t i = 0; i < SIZE; ++i) block[i] = static_cast<char>(i % 251 + 1);
        // This copy lies outside the emulated memory, so swapping does not touch it.
        const std::string pattern(block.begin(), block.end());
        const pc::FarPointer handler = pc::GetVector(dos::CTRL_C_VECTOR);
        pc.Console().beforeChild = [&] {
            EXPECT_FALSE(std::ranges::equal(block, pattern));
            EXPECT_NE(pc::GetVector(dos::CTRL_C_VECTOR), handler);
            meanwhile();
        };
        const int result = ExecShellCommand(command);
        // The hook refers to locals of this call and must not outlive it.
        pc.Console().beforeChild = [] {};
        EXPECT_TRUE(std::ranges::equal(block, pattern));
        EXPECT_EQ(pc::GetVector(dos::CTRL_C_VECTOR), handler);
        return result;
    }

    const std::string& Output() { return pc.Console().output; }
};

TEST_F(SwapTest, TheImageGoesToExpandedMemoryUnlessThatIsSwitchedOff) {
    pc.Run([&] {
        // The image takes 12 pages of 16 KB, which must be free again after the child.
        Swap("ls -A", [] { EXPECT_EQ(ems::FreePages(), ems::TOTAL_PAGES - 12); });
        EXPECT_EQ(ems::FreePages(), ems::TOTAL_PAGES);
    });
    EXPECT_EQ(Output(), "");

    pc.launch.arguments.push_back("/NOEMS");
    pc.Run("/ls -A<Enter> ");
    EXPECT_EQ(Output(), "lintel.tmp\n");
    EXPECT_THAT(pc.Names("c"), IsEmpty());

    pc.Call([] {
        // The vector now points at the start of the ROM segment, where no driver is to be found.
        pc::SetVector(ems::DRIVER_VECTOR, {pc::ROM_SEGMENT, 0});
        DetectEms();
        EXPECT_FALSE(EmsPresent);
    });
}

TEST_F(SwapTest, WithTooFewPagesItGoesToAPrivateHiddenFile) {
    pc.Run([&] {
        // This leaves 11 pages, one fewer than the image needs. The child then deletes the swap
        // file and its directory, yet the pattern must come back, so restoring cannot depend on
        // the name.
        EmsAllocatePages(ems::TOTAL_PAGES - 11);
        Swap("stat -c %a lintel.tmp/*; rm -r lintel.tmp", [] {
            const dos::FileInfo file = dos::Search("C:\\LINTEL.TMP\\*.*").entries.at(0);
            EXPECT_EQ(file.size, SwapSize);
            EXPECT_EQ(file.attributes, dos::ATTR_HIDDEN | dos::ATTR_SYSTEM);
        });
    });
    EXPECT_EQ(Output(), "600\n");
}

TEST_F(SwapTest, FilesAndLinksInTheWayAreLeftAlone) {
    pc.Link("c/lintel.tmp", pc.Host("d"));
    // find prints the directory of each large file, which tells where the image went: into
    // lintel.$$$ when lintel.tmp is taken, and straight into the current directory when both names
    // are. Nothing may appear in D:, where the link points.
    pc.Call([&] { Swap("find . ../d -size +99k -printf %h"); });
    EXPECT_EQ(Output(), "./lintel.$$$");

    pc.Write("c/lintel.$$$");
    pc.Call([&] { Swap("find . ../d -size +99k -printf %h"); });
    EXPECT_EQ(Output(), ".");
    EXPECT_THAT(pc.Names("c"), ElementsAre("lintel.$$$", "lintel.tmp"));
}

TEST_F(SwapTest, ASwapOrStartThatFailsRunsNothing) {
    for (const FileCall call : {FileCall::Create, FileCall::Write}) {
        pc.Fail(call, "lintel.tmp");
        pc.Call([&] { EXPECT_EQ(Swap("touch ran"), SWAP_FAILED); });
    }
    pc.StopFailing();
    pc.launch.environment["COMSPEC"] = "";
    pc.Call([&] {
        EXPECT_EQ(Swap("touch ran"), 2);
        EXPECT_EQ(dos::Exec(dos::INTERPRETER_NAME, "/ctouch ran"), dos::IoResult::NotEnoughMemory);
        EXPECT_EQ(SwapAndExec("/bin/echo", "ran"), 0);
    });
    EXPECT_EQ(Output(), "ran\n");
    // An empty C: shows that no touch ever ran; the "ran" in Output comes from SwapAndExec alone.
    EXPECT_THAT(pc.Names("c"), IsEmpty());
}

TEST_F(SwapTest, AProgramThatCannotComeBackEndsAtOnce) {
    pc.launch.arguments.push_back("/NOEMS");
    // Both strike after the image has gone out: one occupies memory while the program is away, the
    // other makes the swap file unreadable. The program can then only print its message and end
    // with code 1.
    const std::function<void()> mishaps[] = {
        [] { dos::AllocateBlock(1024); },
        [&] { pc.Fail(FileCall::Read, "lintel.tmp"); },
    };
    for (const auto& mishap : mishaps) {
        EXPECT_EQ(pc.Run(
                      "<F2> ", [&] { pc.Console().beforeChild = mishap; }, "/true<Enter>"),
                  1);
        EXPECT_THAT(Output(), HasSubstr("\xBA        not be reloaded back into memory.          \xBA\r\n"));
        EXPECT_THAT(pc.Read("home/lintel.dat"), ::testing::StartsWith("00"));
        EXPECT_THAT(pc.Names("c"), IsEmpty());
    }
}

TEST_F(SwapTest, ABuiltInProgramGetsItsWordsAsTheyStand) {
    // Being static, it can be used by the handler without a capture.
    static std::vector<std::string> arguments;
    pc.Call([&] {
        dos::AddBuiltInProgram("E:\\SHOW", [](const std::vector<std::string>& words) { arguments = words; });
        // A host shell would take the lone apostrophe for an open quote, so the words must reach
        // the built-in program without one. Its own name is not among them.
        EXPECT_EQ(Swap("E:\\show C:\\IT'S.GIF 19"), 0);
    });
    EXPECT_THAT(arguments, ElementsAre("C:\\IT'S.GIF", "19"));
}

}  // namespace
}  // namespace tests
