/*
 * Drives the text viewer from the keyboard and mouse as a user would and reads the result off the
 * simulated screen. View writes C:\A.TXT, opens it from the directory list and then runs the
 * steps, which are either scripts of keys or functions that check the screen or change the file in
 * between. The tests cover moving about, searching, hex and wide display, files that change or
 * fail while open, printing, and the ways into and out of the viewer.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "lintel/shell/directory_list.h"
#include "tests/support/sample_texts.h"
#include "tests/support/test_pc.h"

namespace tests {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr int TOP_ROW = 4;
constexpr int LAST_ROW = 22;
// A text-mode colour byte: yellow letters on a red background.
constexpr int HIT_COLOURS = 0x4E;

class ViewerTest : public PcTest {
protected:
    template <typename... Steps>
    void View(const std::string& contents, const Steps&... steps) {
        pc.Write("C:\\A.TXT", contents);
        // End puts the cursor on the last entry of the directory list, which has to be A.TXT for
        // Enter to open it.
        pc.Run("<End><Enter>", steps...);
    }

    std::string Text(int row) const { return pc.Row(row, 2, 75); }

    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int row = TOP_ROW; row <= LAST_ROW; ++row) rows.push_back(Text(row));
        return rows;
    }

    // Looks at the top row alone, so a hit counts only if the search has brought its line there.
    std::string Lit() const {
        std::string lit;
        for (int col = 1; col <= 80; ++col) {
            if (pc.Attribute(TOP_ROW, col) == HIT_COLOURS) lit += pc.Screen().At(TOP_ROW, col).character;
        }
        return lit;
    }

    auto TopIs(const std::string& text) {
        // The text is captured by copy because the step runs later, when the argument may be gone.
        return [=, this] { EXPECT_EQ(Text(TOP_ROW), text); };
    }
};

TEST_F(ViewerTest, ShortFileHasNothingToScrollAndEnterLeaves) {
    View(
        "hello\r\n", "<Down><Up>x",
        [&] {
            EXPECT_EQ(Text(TOP_ROW), "hello");
            EXPECT_THAT(pc.Row(3), HasSubstr("C:\\A.TXT"));
            EXPECT_THAT(pc.Row(LAST_ROW), HasSubstr(" - END OF FILE - "));
            // Down, Up and x have nothing to do here, and each of them beeps.
            EXPECT_EQ(pc.Beeps(), 3);
        },
        "<Enter>");

    EXPECT_THAT(pc.Screen(), Not(Shows("END OF FILE")));
}

TEST_F(ViewerTest, KeysAndMouseScroll) {
    View(
        NumberedLines(100), "<PgDn><Down>", TopIs("Line 21"), "<End>", TopIs("Line 83"), "<PgUp><Up>",
        TopIs("Line 63"), "<Home><Enter><Click 22,79><Click 25,13><Click 25,30>", TopIs("Line 39"),
        "<Home><Press 5,79><Move 13,79><Release>", [&] { EXPECT_EQ(pc.Row(13, 79, 1), "▓"); },
        "<Press 13,79><Move 24,79><Release>", TopIs("Line 83"), "<Click 25,68>");

    EXPECT_EQ(pc.Beeps(), 0);
    EXPECT_THAT(pc.Screen(), Not(Shows("Line 83")));
}

TEST_F(ViewerTest, ScrollingBackShowsTheSameRows) {
    std::string codes, functions;
    for (int i = 0; i < 900; ++i) {
        // A line end comes once in 20 rounds, so the lines wrap over many rows, and going back has
        // to find where those rows begin.
        codes += std::to_string(i) + "\0\x80\xFF\x30 "s + (i % 20 == 0 ? "\r" : "");
        functions += std::to_string(i) + " word\xC3\n\xC3\xA9"s + (i % 20 == 0 ? "\n" : "");
    }
    for (const std::string& text :
         {AwkwardText(1, 40), CompressedFile("", codes), WordPerfectDocument(functions)}) {
        // Going up from the end has to find the lines; going down only reads them.
        std::vector<std::string> up, down;
        // The 30 pages up must reach the top and the 400 steps down the end, or the comparisons
        // with the saved rows fail. A much longer text would need more of both.
        View(
            text, "<End><PgUp*2>", [&] { up = Rows(); }, "<Home>", [&] { down = Rows(); }, "<End><PgUp*30>",
            [&] { EXPECT_EQ(Rows(), down); }, "<Down*400><PgUp*2>");
        EXPECT_EQ(Rows(), up);
    }
}

TEST_F(ViewerTest, SearchLandsOnEachHit) {
    const std::string filler = NumberedLines(50);
    // The hit lies behind a tab, partly inside a compression code, among WordPerfect codes that
    // show nothing or stand for other characters, and in a long stretch without line ends.
    const std::string texts[] = {
        filler + "\tA B C and a b c\r\n" + filler,
        CompressedFile("", filler + "A B C and \0\r"s + filler),
        WordPerfectDocument(filler +
                            "A\xC3x\xC3 B C and \x9C"
                            "a\xA0"
                            "b c\n" +
                            filler),
        std::string(4000, '\x90') + "A B C and a b c" + std::string(900, '\x90'),
    };
    for (const std::string& text : texts) {
        View(
            text, "<F8>a b c<Enter>", [&] { EXPECT_EQ(Lit(), "A B C"); }, "<Shift-F8>",
            [&] { EXPECT_EQ(Lit(), "a b c"); }, "<Shift-F8>");
        EXPECT_THAT(pc.Screen(), Shows("There are no more matches of this string."));
    }
}

TEST_F(ViewerTest, RepeatedSearchGoesOnFromTheHitAfterTheWidthIsSwitched) {
    // Both hits are at the start of a line, so a search that began again at the top row would stop
    // at apple one.
    View(NumberedLines(5) + "apple one\r\napple two\r\n" + NumberedLines(40),
         "<F8>apple<Enter><Shift-F6><Shift-F8>");

    EXPECT_EQ(pc.Row(TOP_ROW), "apple two");
}

TEST_F(ViewerTest, EscStopsASearchAndKeepsThePlace) {
    // The hit is almost at the end of 50000 lines, which leaves the search something to do when
    // Esc arrives.
    View(NumberedLines(50000), "<F8>Line 49999<Enter><Busy 8><Esc>");

    EXPECT_EQ(Text(TOP_ROW), "Line 1");
    EXPECT_THAT(pc.Screens(), Not(Showed("no matches")));
}

TEST_F(ViewerTest, HexAndWideDisplayKeepThePlace) {
    View(
        NumberedLines(100), "<PgDn><F6>", [&] { EXPECT_THAT(Text(TOP_ROW), HasSubstr("0000A0  0D 0A 4C")); },
        "<F7><Shift-F6><F6>", TopIs("Line 21"), "<Shift-F6>");

    EXPECT_EQ(pc.Row(TOP_ROW), "Line 21");
    // F7 and Shift-F6 are refused in hex display, with a beep for each.
    EXPECT_EQ(pc.Beeps(), 2);
}

TEST_F(ViewerTest, EndOfAHugeFile) {
    pc.Write("C:\\A.TXT", "start\n");
    // Growing the file this way writes no data for the 5 GB in between, and puts the end beyond
    // what 32 bits can address.
    std::filesystem::resize_file(pc.Host("C:\\A.TXT"), 5LL << 30);
    std::ofstream(pc.Host("C:\\A.TXT"), std::ios::app) << "\nthe end";

    pc.Run(
        "<End><Enter><End>", [&] { EXPECT_EQ(Text(LAST_ROW - 1), "the end"); }, "<F6><End>");

    // The offset 0x140000000 has nine digits and so touches the first byte, the 0A before the
    // text.
    EXPECT_THAT(Text(LAST_ROW - 1), HasSubstr("1400000000A 74 68 65"));
}

TEST_F(ViewerTest, FollowsALogThatIsTruncatedAndGrowsAgain) {
    const auto logHas = [&](int lines) { return [=, this] { pc.Write("C:\\A.TXT", NumberedLines(lines)); }; };
    View(NumberedLines(50000), logHas(100), "<End>", TopIs("Line 83"), logHas(30), "<Up>", TopIs("Line 12"),
         logHas(0), "<End>", TopIs(""), logHas(200), "<End>", TopIs("Line 183"));
}

TEST_F(ViewerTest, AFileThatReportsNoSizeIsViewedDescribedAndCompressed) {
    // Files under /proc give their size as 0 although they have contents, so the viewer and the
    // compressor must go by what they can read.
    pc.Link("C:\\A.TXT", "/proc/version");
    pc.Run(
        "<End><Enter>", [&] { EXPECT_THAT(Text(TOP_ROW), HasSubstr("Linux version")); }, "<Esc>*",
        [&] { EXPECT_THAT(pc.Screen(), Shows("is a text file")); }, "<Space><Ctrl-C><Enter>");

    pc.launch.arguments = {"a.ctx"};
    pc.Run("");
    EXPECT_THAT(Text(TOP_ROW), HasSubstr("Linux version"));
}

TEST_F(ViewerTest, RotationTurnsTheLettersOfCompressedText) {
    // The code \0 stands for a b c and appears as n o p, so the letters are turned after the codes
    // are expanded. One step more makes 14 forward, which equals 26 - 14 = 12 back.
    View(
        CompressedFile("", "Uryyb \0"s), "<Ctrl-R>", TopIs("Hello n o p"), "+",
        [&] {
            EXPECT_EQ(pc.Row(23, 1, 3) + pc.Row(23, 78), "+14-12");
            EXPECT_EQ(pc.Row(3, 78), "<C>");
        },
        "<Ctrl-R>", TopIs("Uryyb a b c"));
}

TEST_F(ViewerTest, F7HandsTheFileToTheEditor) {
    View("text\r\n", "<F7>new <Alt-S>");

    EXPECT_EQ(pc.Read("C:\\A.TXT"), "new text\r\n");
}

// The rotation is only a way of looking at the file.
TEST_F(ViewerTest, TheEditorGetsTheTextItselfWhateverTheRotation) {
    const std::string compressed = CompressedFile("A.TXT", "Uryyb\r");
    for (const std::string& text : {"text\r\n"s, compressed}) {
        View(
            text, "<Ctrl-R>+<F7>", [&] { EXPECT_EQ(pc.Row(3), text == compressed ? "Uryyb" : "text"); },
            "<F10>y");
        EXPECT_THAT(pc.Screens(), Not(Showed("bytes that you did not touch")));
        EXPECT_EQ(pc.Read("C:\\A.TXT"), text);
    }
}

TEST_F(ViewerTest, ReadErrorEndsTheViewer) {
    // Reading fails only once the viewer is open; End then needs a part of the file that has not
    // been read yet.
    View(
        NumberedLines(9000), [&] { pc.Fail(host::FileCall::Read, "a.txt"); }, "<End><Space>");

    EXPECT_THAT(pc.Screens(), Showed("ERROR reading disk file."));
    EXPECT_THAT(pc.Screen(), Not(Shows("Search for String")));
}

TEST_F(ViewerTest, PrintsOnceThePrinterIsReady) {
    // The printer file lies in a directory that does not exist yet. Until the step below makes it,
    // the printer counts as not ready.
    pc.launch.environment["PC_PRINTER"] = pc.Host("spool/out");

    View(
        std::string(100, 'x'), "<F5><Space>",
        [&] {
            EXPECT_THAT(pc.Screen(), Shows("Paper out or printer not ready."));
            pc.MakeDirectory("spool");
        },
        "<Space>");

    // The name has 8 characters, and 36 + 8 + 36 fill the 80 columns.
    const std::string margin(36, ' ');
    EXPECT_EQ(pc.Read("spool/out"), "\r\n" + margin + "C:\\A.TXT" + margin + "\r\n\r\n" +
                                        std::string(80, 'x') + "\r\n>" + std::string(20, 'x') + "\r\n\f");
}

TEST_F(ViewerTest, PrintsTheLettersAsTheyAreShown) {
    View("Uryyb", "<Ctrl-R><F5><Space>");

    EXPECT_THAT(pc.Printed(), HasSubstr("Hello"));
}

// What is printed may come from any file, so the printer file that printing makes is for its owner alone.
TEST_F(ViewerTest, ThePrinterFileIsMadeForItsOwnerAlone) {
    // With a umask of 0 the permissions seen are those the program asked for, not ones the mask
    // has narrowed. The mask belongs to the whole process, so it is put back at once.
    const mode_t umaskWas = umask(0);
    View("private text", "<F5><Space>");
    umask(umaskWas);

    EXPECT_THAT(pc.Printed(), HasSubstr("private text"));
    EXPECT_EQ(fs::status(pc.Host("home/lpt1.prn")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ViewerTest, TourOfTheMarkedFilesStopsAtEsc) {
    for (const std::string name : {"A", "B", "C", "D"}) pc.Write("C:\\" + name, "text of " + name);

    pc.Run("+b<Space><Home><Ctrl-Enter>", TopIs("text of A"), "<Space>", TopIs("text of C"), "<Esc>");

    EXPECT_THAT(pc.Screens(), Not(Showed("text of D")));
    // The cursor stays on the file at which the tour was stopped.
    EXPECT_EQ(lintel::DirEntries[lintel::CursorIndex].name, "C");
}

TEST_F(ViewerTest, CommandLineFileIsViewedEvenWhenItIsNotListed) {
    // These files alone fill the list to its limit.
    for (int i = 0; i < lintel::MAX_DIR_ENTRIES; ++i) pc.Write("C:\\F" + std::to_string(i));
    pc.Write("C:\\Z.TXT", "the last one");
    pc.launch.arguments = {"z.txt", "/EXIT"};

    EXPECT_EQ(pc.Run("<Space>", TopIs("the last one"), "<Esc>"), 0);
}

}  // namespace
}  // namespace tests
