/*
 * Plays scripted keys into the editor and checks the saved text, the screen and the cursor. Most
 * tests are tables that pair a starting text and a script with the expected result, and many of
 * them turn on lines that are too wide and continue on the next row. The random test keeps a plain
 * string as a model: it changes the string first, queues the matching keys, and compares the two
 * once the keys are played. The last test pastes into the program in a real terminal instead of
 * the simulated one.
 */
#include <random>

#include "lintel/editor/block_marks.h"
#include "lintel/editor/editor_screen.h"
#include "lintel/editor/text_store.h"
#include "platform/dos/heap.h"
#include "tests/lintel/editor/editor_fixture.h"
#include "tests/support/real_terminal.h"

namespace tests {
namespace {

using namespace lintel;
using EditingTest = EditorFixture;

const std::string A70(70, 'a');
// 70 + 1 + 9 makes 80 characters, the widest line that does not wrap, so a single further
// character forces a break. The space after the a's is the place to break.
const std::string FULL_LINE = A70 + " bbbbbbbbb";

TEST_F(EditingTest, ShowsTheText) {
    Edit("one\n" + std::string(100, 'x'), "<Down>");

    // The 100 x's fill one row of 80 and leave 20 for a continuation, so the total is 3 although
    // the text has two lines.
    EXPECT_EQ(pc.Row(1), "[■]  C:\\A.TXT" + std::string(52, ' ') + "   2 /    3");
    EXPECT_EQ(pc.Row(3), "one");
    EXPECT_EQ(pc.Row(5), "►" + std::string(20, 'x'));
    EXPECT_EQ(pc.Row(6, 30, 20), ".... End Of File ...");
    EXPECT_EQ(pc.Row(23), "");
    EXPECT_EQ(pc.Row(25, 13), "Press F10 when finished, to save and exit.  ESC aborts.");
    EXPECT_THAT(
        (std::vector{pc.Attribute(3, 1), pc.Attribute(6, 1), pc.Attribute(6, 40), pc.Attribute(7, 1)}),
        ElementsAre(0x17, 0x1B, 0x70, 0x07));
}

TEST_F(EditingTest, KeysChangeTheText) {
    // The cursor may stand beyond the end of a line, and typing there fills the gap: after
    // <Right*5> on "abc" it is in column 6, so X follows two spaces. In the <Ctrl-Home><Right*80>
    // case, 79 steps reach column 80 and the last one goes on to the next line.
    Check({
        {"abc", "X<Right><Del><End><Backspace>", "Xa"},
        {"abc", "<Ins>X<Enter>Y", "Xbc\nY"},
        {"abc", "<Right*5>X", "abc  X"},
        {"abc", "<Right><Enter>X", "a\nXbc"},
        {"ab\ncd", "<Backspace><Down><Backspace>X", "abXcd"},
        {"ab\ncd", "<Down><F6>X", "ab\nX\ncd"},
        {"ab\ncd", "<Down><F7>X", "Xab"},
        {"ab", "<F7><F7>", ""},
        {"ab", "<Down*3>X", "ab\nX"},
        {"ab cd ef\ngh ij", "<Down><Ctrl-Left>X<End><Ctrl-Right>Y", "ab cdX ef\nghY ij"},
        {"ab\ncd", "<Down><Left>X<Ctrl-Home><Right*80>Y", "ab" + std::string(77, ' ') + "X\nYcd"},
        // A wrapped line is one line of the file, whatever is done to its first part.
        {"top\n" + FULL_LINE + " c", "<Down><F7>", "top\n bbbbbbbbb c"},
        {"top\n" + FULL_LINE + " c", "<Down><Alt-B><End><Alt-B><Alt-C><F7>", "top\n bbbbbbbbb c"},
        {"top\n" + FULL_LINE + " c", "<Down><Del*80><F7>", "top\n bbbbbbbbb c"},
        {"top\n" + FULL_LINE + " c", "<Down*2><F6><Up><F7><F7>", "top\n bbbbbbbbb c"},
        {FULL_LINE + " c", "<Down><F6><F7>", FULL_LINE + " c"},
        {FULL_LINE + " c", "<Down><Backspace>", FULL_LINE + " c"},
        {FULL_LINE + "\n", "<End>c", FULL_LINE + "c\n"},
    });
}

TEST_F(EditingTest, FullLinesWrapAtWords) {
    // Columns are those of the screen, so on a continuation they count the mark. For
    // <End><Left*2>X, the mark, the space, seven b's and the X take columns 1 to 10 of row 4,
    // which leaves the cursor in 11. Without a space or hyphen, the break comes after 79
    // characters and the 80th moves down with the typed one.
    const struct {
        std::string before, script, first, second;
        int row, col;
    } cases[] = {
        {FULL_LINE, "<End>c", A70, "► bbbbbbbbbc", 4, 13},
        {FULL_LINE, "<End> ", FULL_LINE, "►", 4, 3},
        {FULL_LINE + " next", "X", 'X' + A70, "► bbbbbbbbb next", 3, 2},
        {FULL_LINE, "<End><Left*2>X", A70, "► bbbbbbbXbb", 4, 11},
        {A70 + "-bbbbbbbbb", "<End>c", A70 + '-', "►bbbbbbbbbc", 4, 12},
        {std::string(80, 'a'), "<End>c", std::string(79, 'a'), "►ac", 4, 4},
        {A70 + "\n bb cccccccccc", "<Down><Backspace>", A70 + " bb", "► cccccccccc", 3, 71},
    };
    for (const auto& [before, script, first, second, row, col] : cases) {
        SCOPED_TRACE(script);
        Edit(before, script);
        EXPECT_EQ(pc.Row(3), first);
        EXPECT_EQ(pc.Row(4), second);
        EXPECT_EQ(std::pair(pc.Screen().cursorRow, pc.Screen().cursorCol), std::pair(row, col));
    }
}

TEST_F(EditingTest, TheWindowFollowsTheCursor) {
    const struct {
        const char* script;
        int top, line;
    } cases[] = {
        {"<Down*20>", 2, 21},          {"<Down*3><PgDn>", 21, 24},
        {"<F3> <PgDn*2><Up>", 40, 40}, {"<PgDn*3>", 41, 50},
        {"<Ctrl-End>", 32, 50},        {"<Ctrl-End><PgUp*2>", 1, 19},
        {"<Down*5><PgUp>", 1, 1},      {"<Click 23,3><Click 23,3><Click 2,3>", 21, 21},
        {"<F8>NE 30<Enter>", 12, 30},  {"<Press 5,1><Move 24,1><Release>", 2, 21},
    };
    for (const auto& [script, top, line] : cases) {
        Edit(NumberedLines(50), script);
        EXPECT_EQ(pc.Row(3), "line " + std::to_string(top)) << script;
        EXPECT_EQ(pc.Row(1, 66), RightAligned(line, 4) + " /   50") << script;
    }
}

TEST_F(EditingTest, SearchesOnFromTheCursor) {
    // A search passes over a match under the cursor and ignores case. <F8> therefore finds the
    // second "ab" and <Shift-F8> the "AB", where the 1 goes in. The next one skips that "AB" for
    // the second line, and the last finds nothing, as the search does not start again from the
    // top.
    EXPECT_EQ(Saved("ab ab AB\nab", "<F8>aB<Enter><Shift-F8>1<Shift-F8>2<Right><Shift-F8> "),
              Dos("ab ab 1AB\n2ab"));
    EXPECT_THAT(pc.Screens(), Showed("Text not found."));
}

TEST_F(EditingTest, BlocksAreCutCopiedAndPasted) {
    const std::string three = "abcd\nefgh\nijkl";
    // The end of a block is exclusive, whichever end was marked first. A cut that begins inside a
    // line and spans a line break leaves one break behind ("ab\nkl"), while one that begins at the
    // start of a line takes its lines whole.
    Check({
        {three, "<Right><Alt-B><Right*2><Alt-B><Alt-C>X<Down><Home><Alt-P>Y", "aXd\nbcYefgh\nijkl"},
        {three, "<Right*3><Alt-B><Left*2><Alt-B><Alt-O><End><Alt-P>", "abcdbc\nefgh\nijkl"},
        // The cursor stays with its character, also on a line after the block.
        {three, "<Right*2><Alt-B><Down*2><Alt-B><Alt-C>X", "ab\nXkl"},
        {three + "\nmnop", "<Right*2><Alt-B><Down><Alt-B><Down*2><Alt-C>X", "ab\ngh\nijkl\nmnXop"},
        {"abcdef", "<Right*2><Alt-B><Right*2><Alt-B><Alt-C>X", "abXef"},
        {three, "<Alt-B><Down*2><Alt-B><Alt-C>X<Home><Alt-P>Y", "abcd\nefgh\nYXijkl"},
        {three, "<Right*2><Alt-B><Down><Alt-B><Alt-O><Down><Alt-P>", "abcd\nefgh\nijcd\nefkl"},
        {three, "<Press 4,3><Move 3,2><Release><Click Alt-O><Ctrl-End><Click Alt-P>", three + "bcd\nef"},
        // No block is left by a click, by Alt-R, or by a change; no buffer by a second Alt-R.
        {three, "<Click 4,3><Alt-C>X", "abcd\nefXgh\nijkl"},
        {three, "<Alt-B><End><Alt-B><Alt-O><Alt-B><Down><Alt-R><Alt-C><Alt-R><Alt-P>", three},
        {three, "<Down><Alt-B><Right*2><Alt-B><Backspace><Alt-C>", "abcd\negh\nijkl"},
        // Cutting across a wrap makes no line break.
        {FULL_LINE + " cdef", "<Right><Alt-B><Down><Right*2><Alt-B><Alt-C>", "abbbbbbbb cdef"},
    });
}

TEST_F(EditingTest, ShowsTheBlockAndTheBuffer) {
    const auto marked = [&](int row, int col) { return pc.Attribute(row, col) == 0x4E; };
    Edit(
        NumberedLines(40), "<Right*2><Alt-B><Down*2>",
        [&] {
            // The block runs from column 3 of the first line up to, but not including, column 3 of
            // the third. The row between is coloured over its full width, past the end of its
            // text.
            EXPECT_THAT((std::vector{marked(3, 2), marked(3, 3), marked(4, 80), marked(5, 2), marked(5, 3)}),
                        ElementsAre(false, true, true, true, false));
            EXPECT_THAT(pc.Screen(), Shows("Alt-B marks end of block"));
        },
        "<PgDn><Alt-B><Alt-O><Alt-V><Up><PgDn><PgDn>");

    EXPECT_EQ(pc.Row(3), "line 21");
    EXPECT_EQ(pc.Row(5), "li");
    EXPECT_THAT(pc.Row(6), HasSubstr(" End Of Buffer "));
    EXPECT_EQ(pc.Beeps(), 2);
}

TEST_F(EditingTest, AFullEditorRefusesToGrowAndLosesNothing) {
    pc.launch.freeMemory = LITTLE_MEMORY;
    pc.Write("C:\\TWO.TXT", Dos("one\ntwo"));
    pc.Write("C:\\BIG.TXT", Dos(NumberedLines(99)));
    // These 30 lines are all that the little memory holds. Each script below needs one more: by a
    // wrap, a new line, an inserted file or a paste.
    const std::string text = FULL_LINE + '\n' + NumberedLines(29);
    for (const char* script : {"X", "<End>X", "<Enter>", "<F6>", "<Ctrl-End><Down>", "<F4>C:\\TWO.TXT<Enter>",
                               "<F4>C:\\BIG.TXT<Enter>", "<Alt-B><Down><Alt-B><Alt-O><Alt-P>"}) {
        EXPECT_EQ(Saved(text, script), Dos(text)) << script;
        EXPECT_THAT(pc.Screens(), Showed("FILE UP TO MAXIMUM SIZE")) << script;
    }
}

TEST_F(EditingTest, WithoutMemoryNothingIsLost) {
    const std::string text = FULL_LINE + "\nsecond";
    const std::pair<const char*, const char*> cases[] = {
        {"X", "Out of memory."},
        {"<End>X", "Out of memory."},
        {"<Down><Home><Backspace>", "Out of memory."},
        {"<Enter>", "Insufficient memory to add to file."},
        {"<Alt-P>", "Insufficient memory to add to file."},
        {"<Alt-B><Down><Alt-B><Alt-C>", "Insufficient memory for cut buffer."},
    };
    for (const auto& [script, message] : cases) {
        // The copy comes first, while there is memory for it, so that <Alt-P> has something to
        // paste. After the script, the space answers the message, and the save must still write
        // the text unchanged.
        Edit(
            text, "<Alt-B><Right*3><Alt-B><Alt-O>", [] { dos::SetFreeMemory(1000); }, script, " <F10>y");
        EXPECT_THAT(pc.Screens(), Showed(message)) << script;
        EXPECT_EQ(pc.Read(FILE_NAME), Dos(text)) << script;
    }
}

TEST_F(EditingTest, ConvertsForeignText) {
    const std::string filler = "Enough plain words to make it a text. ";
    // Where tags are removed, a line that held nothing else goes with them, but a line that was
    // empty before stays. So "<p>", an empty line, "a > b<br>c" and "<hr><hr>" become an empty
    // line and "a   bc". The alt text of a tag is kept, also when it runs over several lines.
    Check({
        {filler + "\xC5\xC9\xD6\xD7\xDC\xE9\x93", "<Alt-W> ", filler + "\x8F\x90\x99x\x9A\x82\""},
        {filler + "\x80\x9F\xFB", "<Alt-M> ", filler + "\x8E\x81\xF8"},
        {"<b>x</b>", "<Alt-H><Esc>", "<b>x</b>"},
        {"<p>\n\na > b<br>c\n<hr><hr>", "<Alt-H> ", "\na   bc"},
        {"<img alt=\"two words\" src=\"x\"> <img ALT= one src=x> <i alt=end>", "<Alt-H> ",
         "two words one end"},
        {"a<img\nsrc=x alt=\"b\nc\nd\" e>f", "<Alt-H> ", "a\nb\nc\ndf"},
        {"<i alt=\"open><b>x", "<Alt-H> ", "open>x"},
        {"<html>", "<Alt-H> X", "X"},
        {"^Xgone\n^C^C{a}_b|c\n~~~_~\n^C^gone", "<Alt-I> ", "ab_c\n~_"},
    });
}

TEST_F(EditingTest, EscStopsAConversionButNotTheEditor) {
    std::string text = "<b>x";
    for (int i = 1; i < 100; ++i) text += "\n<b>x";
    const std::string saved = Saved(text, "<Alt-H> <Busy 20><Esc>");
    // The first line is converted and the last is not, so the Esc took effect in between. The
    // count of x's shows that no line was lost where it stopped.
    EXPECT_TRUE(saved.starts_with("x\r\n") && saved.ends_with("\n<b>x\r\n"));
    EXPECT_EQ(std::ranges::count(saved, 'x'), 100);
}

// Plays random commands, and compares the text after each with what the command means for a plain string.
class RandomEditingTest : public EditorFixture {
protected:
    // Runs as an entry in the console's queue: it checks the outcome of the previous command, then
    // queues the next command and itself behind it. A failed assertion returns early and queues
    // nothing more.
    void Step() {
        ASSERT_EQ(Text(), expected_) << "after " << script_;
        // Without a prediction the offset is compared with itself, which always holds.
        ASSERT_EQ(CursorOffset(), expectedCursor_.value_or(CursorOffset())) << "after " << script_;
        for (const EditorLine& line : EditorLines) ASSERT_LE(line.Width(), MAX_EDITOR_LINE);
        if (stepsLeft_-- == 0) return pc.Console().Add("<F10>y");
        // Must come before the next command is chosen, because Type sets it anew.
        expectedCursor_.reset();
        // A drag can leave a block marked, and the next step then uses it up or copies it, so that
        // the model need not know what other commands do to a block.
        script_ = BlockMarked() ? CutOrCopy() : AnyCommand();
        // The end of a drag does nothing, but makes the line input hand its text over.
        pc.Console().Add(script_ + "<Ctrl-A>");
        pc.Console().Add([this] { Step(); });
    }

    // The text as the file should hold it, with '\n' between its lines and no trace of wraps.
    std::string expected_;
    int stepsLeft_ = 0;
    std::optional<size_t> expectedCursor_;

private:
    // Gives 0 to limit - 1; the limit must be above zero.
    int Below(int limit) { return static_cast<int>(random_() % limit); }

    // Joins a continuation to the line before it without a break, so "top", "aaa" and a continued
    // " bb" give "top\naaa bb".
    static std::string Text(const Lines& lines = EditorLines) {
        std::string text;
        for (const EditorLine& line : lines) {
            text += (line.continues || &line == &lines[0] ? "" : "\n") + line.text;
        }
        return text;
    }

    static size_t Offset(int line, int column) {
        const EditorLine& last = GetEditorLine(line);
        return Text({EditorLines.begin(), EditorLines.begin() + line}).size() - last.text.size() +
               last.CharsBefore(column);
    }
    static size_t CursorOffset() { return Offset(EditorCurrentLine, CursorColumn); }

    std::string Click() {
        const int row = FirstTextRow + Below(std::min(EditorLineCount(), BottomLine()) - TopLine + 1);
        // One time in four the column is 1, so that blocks often begin or end at the start of a
        // line, where a cut behaves differently.
        return std::to_string(row) + ',' + std::to_string(Below(4) == 0 ? 1 : 1 + Below(80)) + '>';
    }

    std::string AnyCommand() {
        // Taken before the keys are played, while the cursor is still where the command will act.
        const size_t at = CursorOffset();
        switch (Below(10)) {
            case 0: expected_.insert(at, "\n"); return "<Enter>";
            case 1:
                // At the start of a continuation or of the first line there is no line break to
                // remove, so the model stays as it is.
                if (!CursorLine().continues && EditorCurrentLine > 1) {
                    expected_.erase(Offset(EditorCurrentLine, 1) - 1, 1);
                }
                return "<Home><Backspace>";
            case 2: expected_.insert(at, buffer_); return "<Alt-P>";
            case 3: return "<Press " + Click() + "<Move " + Click() + "<Release>";
            case 4: return "<Click " + Click();
            case 5: return "<End>";
            default: return Type(at);
        }
    }

    std::string Type(size_t at) {
        std::string typed;
        for (int count = 1 + Below(40); count > 0; --count) {
            // About one character in nine is a space or a hyphen, which gives the wrapping places
            // to break.
            typed += Below(9) > 0 ? 'a' + Below(26) : "  -"[Below(3)];
        }
        // Typing beyond the end of a line fills the gap with spaces: column 6 after "abc" needs 6
        // - 1 - 3 = 2.
        const std::string inserted = RepeatChar(' ', CursorColumn - 1 - CursorLine().Width()) + typed;
        expected_.insert(at, inserted);
        expectedCursor_ = at + inserted.size();
        return typed;
    }

    std::string CutOrCopy() {
        const size_t start = Offset(BlockStart.line, BlockStart.column);
        const size_t count = Offset(BlockEnd.line, BlockEnd.column) - start;
        buffer_ = expected_.substr(start, count);
        if (Below(4) == 0) return "<Alt-O>";
        // The break survives a cut if the block holds one and starts after the beginning of a line
        // of the file. A continuation counts as such a place even in its first column.
        const bool staysTwoLines = buffer_.find('\n') != std::string::npos &&
                                   (GetEditorLine(BlockStart.line).continues ||
                                    GetEditorLine(BlockStart.line).CharsBefore(BlockStart.column) > 0);
        expected_.replace(start, count, staysTwoLines ? "\n" : "");
        return "<Alt-C>";
    }

    // The fixed seed lets a failure be repeated.
    std::mt19937 random_{1994};
    std::string script_;
    std::string buffer_;
};

TEST_F(RandomEditingTest, NoCharacterIsLostDoubledOrMoved) {
    expected_ = "start";
    stepsLeft_ = 1000;
    EXPECT_EQ(Edit(expected_, [this] { Step(); }), 0);
    EXPECT_EQ(pc.Read(FILE_NAME), Dos(expected_));
}

TEST_F(EditingTest, ThePositionHasRoomForTheLongestText) {
    // Six digits widen the position to 15 characters. It starts in column 62 instead of 66 and
    // still ends in column 76.
    pc.Write(FILE_NAME, std::string(100'000, '\n'));
    Open(
        "<Ctrl-End>", [&] { EXPECT_EQ(pc.Row(1, 62), "100000 / 100000"); }, "<Ctrl-Home>");
    EXPECT_EQ(pc.Row(1, 62), "     1 / 100000");
}

TEST_F(EditingTest, TextPastedIntoATerminalArrivesWhole) {
    std::string text = NumberedLines(100) + '\n';
    // These words form one line of 2290 characters, which has to wrap again and again while the
    // paste arrives.
    for (int i = 0; i < 300; ++i) text += "word" + std::to_string(i) + ' ';
    pc.Write("pasted", text);
    const RealTerminal terminal(pc);
    terminal.Enter(EnvironmentOf(pc) + " lintel 'C:\\A.TXT' /EDIT /EXIT");
    ASSERT_TRUE(terminal.WaitFor("End Of File"));

    terminal.Tmux("load-buffer " + pc.Host("pasted").string());
    terminal.Tmux("paste-buffer");
    terminal.Keys("M-s");

    // The program runs on its own beside the test, so the file is polled until the whole text is
    // there.
    EXPECT_TRUE(terminal.WaitUntil([&] { return pc.Read(FILE_NAME) == Dos(text); }));
}

}  // namespace
}  // namespace tests
