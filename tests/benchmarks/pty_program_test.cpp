#include "benchmarks/pty_program.h"

#include <gmock/gmock.h>

namespace tests {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// What a benchmark says when a program ends without showing what it waited for.
std::string Stop(const std::vector<std::string>& command) {
    try {
        bench::PtyProgram(command).WaitFor("\x01");
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(PtyProgramTest, ScreenIsWhatATerminalShows) {
    const std::string fullRow(80, '.');
    // Each row is shown after a line end and a bar; the first comes after "holds:".
    const struct {
        std::string bytes, shown, gone;
    } cases[] = {
        // A message on the bottom row that is replaced, then lines that scroll the screen up.
        {"\x1B[25;1H\r\x1B[K\x1B[7mCalculating line numbers... (interrupt to "
         "abort)\x1B[27m\r\x1B[K...skipping...\r\n"
         "A \x1B[7mNeedle\x1B[27m in the haystack\r\n",
         "\n|...skipping...\n|A Needle in the haystack\n|", "Calculating"},
        {"\x1B[3;7Hnot\r\x1B[Kyes\x1B[3;3H\x1B[1Kno", "\n|  no\n", "yes"},
        {"\x1B[9;9Hfirst\x1B[2J\x1B[Htop\x1B[3;3Hx\x1B[1J\x1B[HA\x1B[1;4Hkept\x1B[1;2H\x1B[Jz",
         "holds:\n|Az\n|\n|\n", "kept"},
        {"ab\bc\tt\x1B(Bu\x1B=v", "holds:\n|ac      tuv\n", ""},
        // The cursor waits at the right margin, and wraps only with the next character.
        {fullRow + "\r\nline\x1B[2;80Hhay\x1B[5;1H" + fullRow + "\x1B[6;1Hstay",
         "\n|line" + std::string(75, ' ') + "h\n|ay\n|\n|" + fullRow + "\n|stay\n", ""},
        {"\x1B[?7l\x1B[2;78Habc", "\n|" + std::string(77, ' ') + "abc\n|\n", ""},
        {"\x1B[?7l\x1B[2;78Habcde", "\n|" + std::string(77, ' ') + "abe\n|\n", ""},
        // A word is found on one row only.
        {"\x1B[2;78Hhay\x1B[3;1Hstack", "hay\n|stack", "haystack"},
        {"\x1B[0;0Hcorner\x1B[99;99H!", "holds:\n|corner", ""},
    };
    for (const auto& [bytes, shown, gone] : cases) {
        const std::string stop = Stop({"printf", "%s", bytes});
        EXPECT_THAT(stop, HasSubstr(shown)) << ::testing::PrintToString(bytes);
        if (!gone.empty()) {
            EXPECT_THAT(stop, Not(HasSubstr(gone))) << ::testing::PrintToString(bytes);
        }
    }
}

TEST(PtyProgramTest, StopTellsHowTheProgramEnded) {
    EXPECT_THAT(Stop({"sh", "-c", "echo begun; exit 3"}),
                HasSubstr("sh never showed: \x01; it ended with status 3, its screen holds:\n|begun\n|\n"));
    EXPECT_THAT(Stop({"sh", "-c", "kill -SEGV $$"}),
                HasSubstr("it was ended by signal 11 (Segmentation fault)"));
}

}  // namespace
}  // namespace tests
