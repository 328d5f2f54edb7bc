/*
 * Runs report code inside pc.Call while a script supplies the keys, then compares what the screen,
 * the beep count, the event globals and the printer file hold. ShowLines feeds the window tests,
 * and Printing wraps the same numbered lines in PrintReport. Because the lines carry their
 * numbers, a page break can be located exactly.
 */
#include "lintel/ui/paged_output.h"

#include "lintel/ui/events.h"
#include "lintel/ui/text.h"
#include "tests/support/test_pc.h"

namespace tests {
namespace {

using namespace lintel;
using PagedOutputTest = PcTest;

void WriteLines(int count) {
    for (int i = 1; i <= count; ++i) PagedWriteLn("line " + IntToStr(i));
}

void ShowLines() {
    BeginReport(true, "Title");
    WriteLines(40);
}

auto Printing(int count) {
    return [count] { PrintReport("Title", [count] { WriteLines(count); }); };
}

TEST_F(PagedOutputTest, AFullWindowWaitsAndGoesOnUnderAHeader) {
    pc.Call(ShowLines, "<PgDn><Up>x<Click Enter>");
    EXPECT_EQ(pc.Beeps(), 3);
    EXPECT_EQ(TrimLeading(pc.Row(5)), "Title  -  Page 2");
    EXPECT_EQ(pc.Row(7), "   line 18");
    EXPECT_EQ(pc.Row(21), "   line 32");

    for (const auto& [script, key] : {std::pair{"<Esc>", KEY_ESC},
                                      {"<Click 3,2>", KEY_SPACE},
                                      {"<Click F5>", KEY_F5},
                                      {"<Click F6>", KEY_F6},
                                      {"<Busy 5><Esc>", KEY_ESC}}) {
        pc.Call(ShowLines, script);
        EXPECT_EQ(std::tuple(KeyCode, AbortFlag, PageNumber), std::tuple(key, true, 1)) << script;
    }
}

TEST_F(PagedOutputTest, PrintsPagesOf55Lines) {
    pc.Call(Printing(120), " ");
    const std::string printed = pc.Printed();
    const std::string header = PadCentre("Title  -  Page 2", ' ', 80);
    // The header and its blank line count towards the 55: page 2 holds 53 lines, 56 to 108.
    EXPECT_THAT(printed, HasSubstr("line 55\r\n\f" + header + "\r\n\r\nline 56\r\n"));
    EXPECT_THAT(printed, HasSubstr("line 108\r\n\f"));
    EXPECT_TRUE(printed.ends_with("line 120\r\n\f"));
}

TEST_F(PagedOutputTest, ControlCharactersNeverReachThePrinter) {
    const auto write = [] {
        PagedWriteLn("a\tb\f\x82");
        ViewerHexMode = true;
        // In hex mode the high byte \x82 is blanked as well, while the line before keeps it.
        PagedWrite("c\x7F\x82");
    };
    pc.Call([&] { PrintReport("", write); }, " ");
    EXPECT_EQ(pc.Printed(), "a b \x82\r\nc  \f");
}

TEST_F(PagedOutputTest, APrinterThatIsNotReadyCanBeRetriedOrGivenUp) {
    pc.Call(Printing(2), "<Esc>");
    // A directory in the printer file's place makes opening it fail.
    pc.MakeDirectory("home/lpt1.prn");
    pc.Call(Printing(2), " <Esc>");
    EXPECT_THAT(pc.Screens(), Showed("Paper out or printer not ready."));
    EXPECT_THAT(pc.Screen(), Not(Shows("Printing...")));

    // The first r still meets the directory; the second follows its removal and prints. Two beeps
    // match two failures.
    pc.Call(
        Printing(2), " r", [&] { std::filesystem::remove(pc.Host("home/lpt1.prn")); }, "r");
    EXPECT_EQ(pc.Beeps(), 2);
    EXPECT_EQ(pc.Printed(), "line 1\r\nline 2\r\n\f");
}

}  // namespace
}  // namespace tests
