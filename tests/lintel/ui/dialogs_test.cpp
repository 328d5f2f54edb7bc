/*
 * Calls the drawing, message, input and event functions directly, without the file panel.
 * `pc.Call` runs a piece of code while a script supplies keys and clicks; afterwards the tests
 * check the returned text, the global key code, the beeps or the screen. The line editor tests
 * hold the finest rules: what typing replaces, what a full field drops and when Enter is refused.
 */
#include "lintel/ui/events.h"
#include "lintel/ui/io_errors.h"
#include "lintel/ui/line_input.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/path_entry.h"
#include "lintel/ui/screen.h"
#include "tests/support/test_pc.h"

namespace tests {
namespace {

using namespace lintel;
using DialogTest = PcTest;

TEST_F(DialogTest, DrawingWrapsKeepsColoursAndStaysOnTheScreen) {
    pc.Call([] {
        // Columns 78 to 80 take "wra" and "ps" goes on in row 2. The next call changes one
        // character and must leave its colour alone.
        WriteAt(1, 78, 0x1E, "wraps");
        WriteCharsAt(1, 79, "R");
        WriteAt(25, 79, 7, "edge");
        WriteAt(0, 1, 7, "above");
        // Text that starts left of the screen loses the characters before column 1, here the two
        // dots, and does not shift.
        WriteAt(5, -1, 7, "..left");
        // Four rows from -3 on end at row 0, so nothing of this may show.
        FillRect(-3, 70, 4, 100, 7, '#');
        DrawFrame(24, 1, 9, 3, KEEP_COLOURS, 7);
        RestoreRect(40, 1, SaveRect(20, 70, 30, 30));
    });
    EXPECT_EQ(pc.Row(1, 70) + pc.Row(2), "        wRaps");
    EXPECT_EQ(pc.Attribute(1, 79), 0x1E);
    EXPECT_EQ(pc.Row(4) + pc.Row(5), "left");
    EXPECT_EQ(pc.Row(25, 1, 3) + pc.Row(25, 79), "│ │ed");
}

TEST_F(DialogTest, AMessageBoxIsCentredAndShowsATildeInAName) {
    pc.Call([] { ShowMessage("Copy " + Highlighted("REPO~4K7.PDF") + "?", "", MB_OK); });
    EXPECT_EQ(pc.Row(10, 23), "█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█");
    EXPECT_EQ(pc.Row(12, 23), "█        Copy REPO~4K7.PDF?       █");
    EXPECT_EQ(pc.Row(14, 23), "█           OK [Space]            █");
    // The name covers columns 37 to 48. Its own tilde must be shown as a character and must not
    // end the highlight.
    EXPECT_THAT(
        (std::vector{pc.Attribute(12, 36), pc.Attribute(12, 37), pc.Attribute(12, 48), pc.Attribute(12, 49)}),
        ElementsAre(112, 30, 30, 112));
}

TEST_F(DialogTest, AnswerBoxesTakeOnlyTheirAnswers) {
    struct Case {
        MessageMode mode;
        const char* script;
        KeyWord answer;
        int beeps;
    };
    // OK and Retry both answer with the space key, Abort with Esc. A key or click that is no
    // answer beeps and the box stays open, even Ctrl-F where Format is not offered, but a right
    // click aborts without a beep.
    for (const Case& c :
         {Case{MB_RETRY_ABORT, "o<Enter>r", KEY_SPACE, 2}, Case{MB_OK_ABORT, "<Ctrl-F>a", KEY_ESC, 1},
          Case{MB_RETRY_ABORT, "<Click 1,1><Click Abort>", KEY_ESC, 1},
          Case{MB_OK_FORMAT_ABORT, "<Click Format>", Ctrl('F'), 0},
          Case{MB_OK_ABORT, "<RightClick 1,1>", KEY_ESC, 0}}) {
        EXPECT_EQ(pc.Call([&] { ShowMessage("Well?", "", c.mode); }, c.script), 0);
        EXPECT_EQ(KeyCode, c.answer) << c.script;
        EXPECT_EQ(pc.Beeps(), c.beeps) << c.script;
        EXPECT_THAT(pc.Screen(), Not(Shows("Well?")));
    }
}

TEST_F(DialogTest, YesOrNo) {
    const std::pair<const char*, bool> cases[] = {{"<Enter> y", true},
                                                  {"<Ctrl-Alt-Y>N", false},
                                                  {"<Esc>", false},
                                                  {"<Click 14,38>", true},
                                                  {"<F2><F2>y", true}};
    for (const auto& [script, expected] : cases) {
        // Starting from the opposite answer makes the test fail if the function leaves the
        // variable unset.
        bool answer = !expected;
        pc.Call([&] { answer = AskYesNo("Sure?", ""); }, script);
        EXPECT_EQ(answer, expected) << script;
    }
}

TEST_F(DialogTest, LineInputEdits) {
    // The field has five columns and starts with ABC. Typing at once replaces the text, while a
    // cursor key first keeps it; Ins switches to overwriting. In the last case F is dropped and
    // Enter is refused; q gives QABCD, which pushes out E and is refused as well, until Del
    // removes the A and QBCD is accepted.
    const std::pair<const char*, const char*> cases[] = {
        {"x<Enter>", "X"},
        {"<End>x*<Enter>", "ABCX"},
        {"<End>def<Home>q<Esc>", "QABCD"},
        {"<Right><Ins>xyz<Enter>", "AXYZ"},
        {"<Del><End><Backspace><Enter>", "B"},
        {"<Click 3,14>x<Click 3,11>y<Enter>", "AYBCX"},
        {"<Ctrl-Left><Ctrl-Right><Ctrl-Right><MiddleClick 3,10>x<Enter>", "ABCX"},
        {"abcdef<Enter><Home><Enter>q<Enter><Del><Enter>", "QBCD"},
    };
    for (const auto& [script, expected] : cases) {
        std::string text = "ABC";
        EXPECT_EQ(pc.Call([&] { EditLine({3, 10, 5, IsPathChar, true}, text); }, script), 0);
        EXPECT_EQ(text, expected) << script;
    }
}

TEST_F(DialogTest, ATextLongerThanItsFieldComesBackWholeUnlessEdited) {
    const std::pair<const char*, const char*> cases[] = {
        {"<End><Left><Enter>", "C:\\A\\LONG"},
        {"<End>x<Enter><Esc>", "C:\\A\\LONG"},
        {"<End><Backspace><Enter>", "C:\\A"},
        {"<Ins>D<Enter><End><Backspace><Enter>", "D:\\A"},
    };
    for (const auto& [script, expected] : cases) {
        std::string text = "C:\\A\\LONG";
        pc.Call([&] { EditLine({3, 10, 5}, text); }, script);
        EXPECT_EQ(text, expected) << script;
    }
}

TEST_F(DialogTest, HistoryStepsBothWaysAndSkipsTheStartingText) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Up><Enter>", "C:\\UTIL\\"},
        {"<Up><Up><Enter>", "C:\\DOS\\"},
        {"<Click 25,47><Click 25,8>", "C:\\UTIL\\"},
        {"d<Enter>", "D:\\"},
        {"d<Click 25,64>", "C:\\DOS\\"},
    };
    for (const auto& [script, expected] : cases) {
        std::string path;
        pc.Call(
            [&] {
                CurrentPath = "C:\\DOS\\";
                // The newest entry equals the starting text, so the first Up passes over it to
                // C:\UTIL\.
                for (const char* entry : {"C:\\DOS\\", "C:\\UTIL\\", "C:\\DOS\\"}) {
                    AddToHistory(entry, PathHistory);
                }
                path = EnterPath(CurrentPath, "Where: ").path;
            },
            script);
        EXPECT_EQ(path, expected) << script;
    }
}

TEST_F(DialogTest, ClicksRepeatAndDragByTheirCodes) {
    std::vector<int> events;
    pc.Call(
        [&] {
            AddHotArea(5, 5, 1, 1, 7);
            AddHotArea(5, 5, 1, 2, 10001);
            AddHotArea(9, 9, 1, 1, CMD_DRAG_START);
            // Key and command codes go into one list by adding them, as the one not in use adds
            // nothing.
            for (GetEvent(); KeyCode != KEY_ESC; GetEvent()) events.push_back(KeyCode + CommandCode);
        },
        "<Press 5,1><Wait 500><Release><Press 5,2><Wait 60><Release>"
        "<Press 9,1><Wait 500><Move 10,1><Wait 500><Release><Esc>");
    // Command 7 comes once though the button is held for 500 ms, while 10001 repeats within 60 ms.
    // A drag reports its start, the move and the release.
    EXPECT_THAT(events, ElementsAre(7, 10001, 10001, 10001, CMD_DRAG_START, CMD_DRAGGING, KEY_DRAG_END));
}

TEST_F(DialogTest, ALongOperationSwallowsKeysUntilEsc) {
    int rounds = 0;
    pc.Call(
        [&] {
            while (!AbortRequested()) ++rounds;
        },
        "<Busy 2>x<Busy 2><Click 1,1><Busy 1><Esc>");
    // Neither the x nor the click may end the loop; only Esc does.
    EXPECT_GE(rounds, 4);
}

TEST_F(DialogTest, ErrorTextsAreTakenOnce) {
    dos::Record(IoResult::DiskFull);
    EXPECT_EQ(IoErrorText(), "Disk full.");
    // Reading the text clears the recorded error, so a second read finds none.
    EXPECT_EQ(IoErrorText(), "");
    // A code without a text of its own still gives a message.
    dos::Record(static_cast<IoResult>(18));
    EXPECT_EQ(IoErrorText(), "Unknown Error.");
}

}  // namespace
}  // namespace tests
