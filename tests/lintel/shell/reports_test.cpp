/*
 * Checks the printed directory and the report on marked files, on screen and on paper. The tests
 * create text files, mark them with "+" and page through the report or print it, so the expected
 * names follow from the number of entries per page. Faults are injected by file name.
 */
#include "tests/support/test_pc.h"

namespace tests {
namespace {

using ::testing::AllOf;

class ReportTest : public PcTest {
protected:
    // Each takes three lines to describe, so five fit on the screen and seventeen on paper.
    void WriteFiles(int count) {
        // Counting from 100 keeps the names at three digits, so their sorted order is their
        // numeric order.
        for (int i = 0; i < count; ++i) pc.Write("c/f" + std::to_string(100 + i) + ".c", "text");
    }
};

TEST_F(ReportTest, TheDirectoryIsPrintedOnceThePrinterIsReady) {
    pc.Write("C:\\SUB\\A.TXT", "123");
    pc.SetTime("C:\\SUB\\A.TXT", {1994, 3, 7, 9, 5});
    pc.launch.directory = pc.Host("c/sub");
    // Esc declines the first F5; the pattern must match the entire output, so nothing may have
    // been printed then.
    pc.Run("<F5><Esc><F5> ");
    EXPECT_THAT(pc.Printed(), ::testing::MatchesRegex("Directory of C:.SUB.\r\n\r\n"
                                                      "..            <Parent Directory>\r\n"
                                                      "A.TXT                 3  03/07/1994  09:05\r\n\r\n"
                                                      "[0-9]+ bytes free on C:\r\n\f"));
}

TEST_F(ReportTest, MarkedFileInfoPagesBothWays) {
    // 117 files at five a page make 24 pages, the last with F215 and F216. From there PgUp and Up
    // lead to page 22, which starts at file 21 * 5 = 105, F205.
    WriteFiles(117);
    pc.Run(
        "<Ctrl-I> +<Ctrl-I><PgUp><Enter*23><PgDn>",
        [&] { EXPECT_THAT(pc.Screen(), AllOf(Shows("Page 24"), Shows("- F216.C"), Not(Shows("More")))); },
        "<PgUp><Up>");
    EXPECT_THAT(pc.Screens(), Showed("No files are marked."));
    EXPECT_THAT(pc.Screen(), Shows("C:\\ Marked File Info  -  Page 22"));
    EXPECT_EQ(pc.Row(7, 4), "- F205.C is a text file");
    EXPECT_EQ(pc.Row(19, 4), "- F209.C is a text file");
    EXPECT_EQ(pc.Beeps(), 3);

    pc.Run(
        "+<Ctrl-I><PgDn><PgUp>",
        [&] { EXPECT_THAT(pc.Screen(), AllOf(Shows("F100.C"), Not(Shows("Back")))); }, "<Esc>*");
    EXPECT_THAT(pc.Screen(), AllOf(Shows("117 files marked"), Shows("represents a different drive.")));
}

TEST_F(ReportTest, MarkedFileInfoIsPrintedFromItsStart) {
    // One file more than a page of paper holds: F117 goes to page 2. The report is on its second
    // screen when F5 is pressed, yet printing starts at F100.
    WriteFiles(18);
    pc.Run("+<Ctrl-I><PgDn><F5> ");
    EXPECT_THAT(pc.Printed(), ::testing::MatchesRegex(" *C:. Marked File Info *\r\n\r\n- F100.C is [^\f]*"
                                                      "- F116.C is a text file\r\n  Probably [^\f]*\f"
                                                      ".*Page 2 *\r\n\r\n- F117.C is [^\f]*\f"));
}

TEST_F(ReportTest, AnUnreadableFileDoesNotEndTheReport) {
    WriteFiles(3);
    pc.Fail(host::FileCall::Read, "f101", dos::IoResult::ReadFault);
    pc.Run("+<Ctrl-I> ");
    EXPECT_THAT(pc.Screen(), AllOf(Shows("- F101.C is unreadable"), Shows("- F102.C is a text file")));
}

}  // namespace
}  // namespace tests
