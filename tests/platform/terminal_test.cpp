/*
 * Checks decoding of terminal bytes into key and mouse events, painting of screen cells as output
 * bytes, and the whole program running inside tmux. The decoder and painter tests need no terminal
 * and compare exact values. The fixture's tests type into a RealTerminal and wait for text or
 * modes to appear, because the program runs in its own process and answers in its own time. The
 * files before, after and pid carry terminal settings and the process number from the shell
 * command back to the test.
 */
#include "platform/host/terminal_input.h"
#include "platform/host/terminal_painter.h"
#include "tests/support/real_terminal.h"

namespace tests {
namespace {

// Decodes the bytes in one piece or one at a time. An empty string skips the loop, so its step of
// zero does no harm. std::get throws if a mouse event turns up, so this suits key input alone.
std::vector<int> KeyWords(const std::string& bytes, bool byteByByte) {
    host::TerminalInput decoder;
    host::Input input;
    for (size_t at = 0; at < bytes.size(); at += byteByByte ? 1 : bytes.size()) {
        decoder.Feed(bytes.substr(at, byteByByte ? 1 : bytes.size()), input);
    }
    // A sequence may still be waiting for its next byte here. Fed singly, the first byte of ESC [
    // A must not become Escape at once, so a lone ESC becomes a key only when the decoder is told
    // to give up.
    decoder.GiveUp(input);
    std::vector<int> words;
    for (const host::Event& event : input.events) words.push_back(std::get<host::KeyEvent>(event).word);
    return words;
}

TEST(TerminalInputTest, SequencesBecomeKeyWordsHoweverTheyAreSplit) {
    // Key words hold the scan code in the high byte and the character in the low one: y is 0x15
    // and 0x79. CR LF gives one Enter, and so does LF alone. ESC O followed by P is F1, but with
    // nothing after it is Alt-O, 0x1800. In the longer forms the modifier is one plus its bits, so
    // 5 means Ctrl: 109;5 is Ctrl-M, 0x320D, kept apart from Enter. The euro sign and a broken
    // UTF-8 start both become 0xFE, and the x after the broken start survives.
    const std::pair<std::string, std::vector<int>> cases[] = {
        {"y\r\t\x7F ", {0x1579, 0x1C0D, 0x0F09, 0x0E08, 0x3920}},
        {"\x01\b\x1A", {0x1E01, 0x2308, 0x2C1A}},
        {"a\r\nb\n", {0x1E61, 0x1C0D, 0x3062, 0x1C0D}},
        {"\033", {0x011B}},
        {"\033\033\033[A", {0x011B, 0x011B, 0x4800}},
        {"\033f\0339\033O", {0x2100, 0x8000, 0x1800}},
        {"\033OP\033[1;2R\033[15;3~\033[21~\033[23~", {0x3B00, 0x5600, 0x6C00, 0x4400}},
        {"\033[1~\033[4~\033OH\033[1;5C\033[5;5~\033[Z", {0x4700, 0x4F00, 0x4700, 0x7400, 0x8400, 0x0F00}},
        {"\033[[A\033[[E\033[28~", {0x3B00, 0x3F00, 0x5600}},
        {"\033[109;5u\033[13;5u\033[27u\033[105;69u\033[57414u", {0x320D, 0x1C0A, 0x011B, 0x1709, 0x1C0D}},
        {"\033[27;5;104~\033[27;2;65~\033[27;5;13~", {0x2308, 0x1E41, 0x1C0A}},
        {"\xC3\xA9\xE2\x82\xAC\xC3x", {0x0082, 0x00FE, 0x00FE, 0x2D78}},
        {"\033[?62;4c\033[99999999999~\033[<64;1;1M", {}},
    };
    for (const auto& [bytes, words] : cases) {
        EXPECT_EQ(KeyWords(bytes, false), words) << ::testing::PrintToString(bytes);
        EXPECT_EQ(KeyWords(bytes, true), words) << ::testing::PrintToString(bytes);
    }
}

TEST(TerminalInputTest, ADragKeepsItsPressItsLastPlaceAndItsRelease) {
    host::Input input;
    // Reports give button, column, row, while MouseEvent takes buttons, row, column: 0;5;6 becomes
    // {1, 6, 5}. Adding 32 marks movement, and a small m marks release. The move to row 7 is
    // replaced by the one to row 8, but press and release stay separate events.
    host::TerminalInput().Feed("\033[<0;5;6M\033[<32;5;7M\033[<32;5;8M\033[<0;5;8m\033[<2;1;2M", input);
    using Mouse = host::MouseEvent;
    EXPECT_EQ(input.events,
              (std::deque<host::Event>{Mouse{1, 6, 5}, Mouse{1, 8, 5}, Mouse{0, 8, 5}, Mouse{2, 2, 1}}));
}

TEST(TerminalPainterTest, SendsOnlyChangedCellsAndNoByteRaw) {
    host::Screen screen{.cells = std::vector<host::Cell>(25 * 80), .cursor = host::Cursor::Hidden};
    host::TerminalPainter painter(false);
    painter.Update(screen, {25, 80});
    EXPECT_EQ(painter.Update(screen, {25, 80}), "");

    // Cell 81 is 80 + 1, so row 2, column 2 counted from one. Attribute 0x1E is bright yellow (93)
    // on blue (44). Sent raw, 0x1B and 0x9B could start a control sequence, so their code page 437
    // glyphs go out instead. The second cell follows directly in the same colour and needs no new
    // position or colour.
    screen.cells[81] = {'\x1B', 0x1E};
    screen.cells[82] = {'\x9B', 0x1E};
    EXPECT_EQ(painter.Update(screen, {25, 80}), "\033[2;2H\033[0;93;44m←¢");
}

class RealTerminalTest : public PcTest {
protected:
    void Start(const RealTerminal& terminal) {
        // exec keeps the process number that the inner shell has just written, so pid names the
        // program itself. The settings are taken on both sides of the run, for ExpectGivenBack to
        // compare.
        terminal.Enter(
            "stty -g >../before; sh -c 'echo $$ >../pid; exec lintel /q'; echo ended $?; stty -g >../after");
        ASSERT_TRUE(terminal.WaitFor("bytes free on C:"));
    }

    void ExpectGivenBack(const RealTerminal& terminal, const std::string& exitCode) {
        EXPECT_TRUE(terminal.WaitFor("ended " + exitCode));
        // The shell prints "ended" before it writes the file, so the settings have to be polled
        // for.
        EXPECT_TRUE(terminal.WaitUntil([&] { return pc.Read("after") == pc.Read("before"); }));
        // Expected are the normal screen, no mouse reports, a visible cursor and line wrap on.
        EXPECT_EQ(terminal.Tmux("display -p '#{alternate_on}#{mouse_any_flag}#{cursor_flag}#{wrap_flag}'"),
                  "0011\n");
    }

    void Kill(const std::string& signal) { Shell("kill -" + signal + ' ' + pc.Read("pid")); }

    void Leave(const RealTerminal& terminal) {
        terminal.Keys("Escape");
        ASSERT_TRUE(terminal.WaitFor("You are about to leave Lintel."));
        terminal.Keys("y");
        EXPECT_TRUE(terminal.WaitFor("You have just left"));
    }

    // The alternate screen, mouse reports and the cursor.
    static std::string Modes(const RealTerminal& terminal) {
        return terminal.Tmux("display -p '#{alternate_on}#{mouse_any_flag}#{cursor_flag}'");
    }
};

TEST_F(RealTerminalTest, MenusWorkByKeyAndMouseAndTheExitScreenStays) {
    const RealTerminal terminal(pc);
    Start(terminal);
    terminal.Keys("M-s");
    EXPECT_TRUE(terminal.WaitFor("Directory sort order"));
    // Two clicks, each a press and a release, both in column 3: row 1 first, then row 15.
    terminal.Bytes("\033[<0;3;1M\033[<0;3;1m\033[<0;3;15M\033[<0;3;15m");
    EXPECT_TRUE(terminal.WaitFor("You are about to leave Lintel."));
    terminal.Keys("y");
    ExpectGivenBack(terminal, "0");
    EXPECT_THAT(terminal.Text(), HasSubstr("You have just left"));
}

TEST_F(RealTerminalTest, EachCommandStartsOnAClearedScreen) {
    const RealTerminal terminal(pc);
    Start(terminal);
    for (const std::string word : {"first", "second"}) {
        terminal.Keys("/");
        ASSERT_TRUE(terminal.WaitFor("Command to execute:"));
        terminal.Enter("echo " + word);
        ASSERT_TRUE(terminal.WaitFor("Press ENTER to continue."));
        // The match starts at the top of the screen, so output left from the first command would
        // fail the second round.
        EXPECT_THAT(terminal.Text(),
                    ::testing::StartsWith("Swapping to disk or extended memory... might take a minute.\n\n"
                                          "C>echo " +
                                          word + '\n' + word + '\n'));
        terminal.Keys("Enter");
        ASSERT_TRUE(terminal.WaitFor("bytes free on C:"));
    }
    Leave(terminal);
}

TEST_F(RealTerminalTest, CtrlBreakEndsThroughTheErrorScreen) {
    const RealTerminal terminal(pc);
    Start(terminal);
    // 0x1C is the character for Ctrl-\.
    terminal.Bytes("\x1C");
    EXPECT_TRUE(terminal.WaitFor("User termination with CTRL-BREAK."));
    terminal.Keys("x");
    ExpectGivenBack(terminal, "255");
}

TEST_F(RealTerminalTest, SignalsAndCrashesGiveTheTerminalBack) {
    // A shell reports death by signal as 128 plus its number: 128 + 15 for TERM, 128 + 11 for
    // SEGV.
    for (const auto& [signal, exitCode] : {std::pair("TERM", "143"), std::pair("SEGV", "139")}) {
        // Replaces the settings left by the previous round, which could otherwise match before the
        // new ones are written.
        pc.Write("after");
        const RealTerminal terminal(pc);
        Start(terminal);
        Kill(signal);
        ExpectGivenBack(terminal, exitCode);
    }
}

TEST_F(RealTerminalTest, AStoppedProgramLeavesTheTerminalToTheShellUntilItGoesOn) {
    const RealTerminal terminal(pc);
    // A single command, so nothing else on the line can run when the program stops.
    terminal.Enter("sh -c 'echo $$ >../pid; exec lintel /q'");
    ASSERT_TRUE(terminal.WaitFor("bytes free on C:"));
    Kill("TSTP");
    // The screen is the shell's a moment before the program has stopped: "fg" waits until the shell has the
    // terminal, or it would be typed in the program's modes.
    EXPECT_TRUE(
        terminal.WaitUntil([&] { return terminal.Tmux("display -p '#{pane_current_command}'") == "sh\n"; }));
    EXPECT_EQ(Modes(terminal), "001\n");

    terminal.Enter("fg");
    EXPECT_TRUE(terminal.WaitUntil([&] { return Modes(terminal) == "110\n"; }));
    EXPECT_TRUE(terminal.WaitFor("bytes free on C:"));
    Leave(terminal);
}

TEST_F(RealTerminalTest, WithoutTheMouseTheTerminalKeepsItsOwnSelection) {
    const RealTerminal terminal(pc);
    terminal.Enter("lintel /q /nomouse");
    ASSERT_TRUE(terminal.WaitFor("bytes free on C:"));
    // Alternate screen on and cursor hidden as usual, but no mouse reports requested.
    EXPECT_EQ(Modes(terminal), "100\n");
    Leave(terminal);
}

TEST_F(RealTerminalTest, AShrunkenTerminalIsToldSoAndTakesNoKeys) {
    const RealTerminal terminal(pc, 80, 50);
    terminal.Enter("lintel /q /50");
    ASSERT_TRUE(terminal.WaitFor("bytes free on C:"));
    terminal.Tmux("resize-window -y 30");
    EXPECT_TRUE(terminal.WaitFor("The terminal is too small.\nMake it 80 x 50 or larger."));
    // Typed while the size message is up. The menu's absence is checked after the normal screen is
    // back, when a key that had been kept would have opened it.
    terminal.Keys("M-s");
    terminal.Tmux("resize-window -y 50");
    EXPECT_TRUE(terminal.WaitFor("bytes free on C:"));
    EXPECT_THAT(terminal.Text(), Not(HasSubstr("Directory sort order")));
    Leave(terminal);
}

TEST_F(RealTerminalTest, AClosedTerminalEndsTheProgramWithItsSettingsSaved) {
    const RealTerminal terminal(pc);
    Start(terminal);
    terminal.Keys("F2");
    EXPECT_TRUE(terminal.WaitFor("Sound is now off."));
    // The extra window keeps the tmux session alive once the program's pane is gone; -d leaves the
    // old pane current, so that is the one killed.
    terminal.Tmux("new-window -d sh \\; kill-pane");
    EXPECT_TRUE(terminal.WaitUntil([&] { return pc.Read("home/lintel.dat").starts_with("01"); }));
}

TEST_F(RealTerminalTest, WithoutAUsableTerminalOnlyTheVersionWorks) {
    const std::string lintel = EnvironmentOf(pc) + "lintel ";
    EXPECT_EQ(Shell(lintel + "/? /ver </dev/null"),
              "\nLintel version 4.11  (Rev 4)\ndesigned for use with 100% IBM compatibles\n"
              "with 640K memory and DOS 3.3 or later.\n");
    EXPECT_EQ(Shell(lintel + "</dev/null 2>&1; echo $?"), "lintel: needs a terminal\n255\n");

    // One column short of the minimum, with just enough rows.
    const RealTerminal terminal(pc, 79, 24);
    terminal.Enter("lintel; echo ended $?");
    EXPECT_TRUE(terminal.WaitFor("at least 80 x 24; this one is 79 x 24\nended 255"));
}

}  // namespace
}  // namespace tests
