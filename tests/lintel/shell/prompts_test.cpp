/*
 * Checks that prompts do not act on an answer the user did not finish or that lost characters.
 * Most tests type into a prompt, add stray or pasted input, and then look at the screen and at
 * drive C for side effects. The table of prompts pairs the keys that open each one with a label
 * that must still be visible afterwards. The last test sends raw bytes through a real terminal
 * instead of a script.
 */
#include "lintel/ui/options.h"
#include "lintel/ui/user_hotkeys.h"
#include "tests/support/real_terminal.h"

namespace tests {
namespace {

using namespace lintel;

const std::string TOO_LONG = "Too long: part of the text was dropped.";

class PromptTest : public PcTest {
protected:
    // With one file on the drive, a listing of just "a" proves that nothing was created, renamed,
    // moved or deleted.
    PromptTest() { pc.Write("c/a", "text"); }

    // The keys that open a prompt and start an answer, and the prompt's label.
    static constexpr std::pair<const char*, const char*> PROMPTS[] = {
        {"/touch b", "Command to execute:"},
        {"<F4>d:\\", "Enter path to move files:"},
        {"<F10>d:\\", "Type drive/path to change to:"},
        {"<Ins>b", "Enter name of new directory:"},
        {"<Shift-F3>b", "Enter name for new file:"},
        {"<Shift-F4>b", "New name for A:"},
        {"<Shift-F7>b", "Enter name of file to create:"},
        {"<F7><Alt-A>b", "New name for file:"},
        {"<Ctrl-C>b", "proceeds,"},
    };
};

TEST_F(PromptTest, StrayKeysAndClicksAcceptNothing) {
    for (const auto& [keys, label] : PROMPTS) {
        for (const char* stray :
             {"<Ctrl-Right>", "<Home><Ctrl-Left>", "<MiddleClick 9,30>", "<Click 7,30>"}) {
            pc.Run("<End>", keys, stray);
            EXPECT_THAT(pc.Screen(), Shows(label)) << keys << stray;
            // The rounds share the drive, so a stray file would make the later ones fail too; the
            // test stops at the first.
            ASSERT_THAT(pc.Names("c"), ElementsAre("a")) << keys << stray;
        }
    }
}

TEST_F(PromptTest, ACutAnswerIsRefusedHoweverThePasteGoesOn) {
    for (const auto& [keys, label] : PROMPTS) {
        // The keys after the 80 letters play the rest of a paste: a pause, Enter, a "y" and clicks
        // on the bottom row must not get the cut answer accepted.
        pc.Run("<End>", keys, "<b*80><Wait 5000><Enter>y<Enter><Click 25,8><Click 25,18><Ctrl-Z>");
        EXPECT_THAT(pc.Screen(), ::testing::AllOf(Shows(label), Shows(TOO_LONG))) << keys;
        ASSERT_THAT(pc.Names("c"), ElementsAre("a")) << keys;
    }
}

TEST_F(PromptTest, AChangeOrTheHistoryLiftsTheRefusalAndASearchNeedsNone) {
    pc.Run("/echo <b*80><Up><Enter><Backspace><Enter> /<c*80><Up><Enter> ");
    // The field keeps "echo " and 54 of the 80 letters. The first Up finds no history and lifts
    // nothing, so Enter is refused; Backspace leaves 53 letters and the command runs. The second
    // Up replaces the cut text with that command, which prints the same line again.
    const std::string line = std::string(53, 'b') + '\n';
    EXPECT_EQ(pc.Console().output, line + line);
    EXPECT_THAT(pc.Screen(), Not(Shows(TOO_LONG)));

    for (const char* open : {"<Enter>", "<F7>"}) {
        for (const char* search : {"<F8><b*50><Enter>", "<F8>b<Ctrl-Right>"}) {
            pc.Run("<End>", open, search);
            EXPECT_THAT(pc.Screen(), Not(Shows("Text to search for:"))) << open << search;
        }
    }
}

TEST_F(PromptTest, ANumberIsTakenAsItStands) {
    // Past the end and into a full field, a character is dropped; a word move at an edge and the middle
    // button end the input, as Enter does.
    const std::pair<const char*, int> cases[] = {
        {"00000000123<Enter>", 12}, {"0000000012<Home>0<Enter>", 1}, {"5<Ctrl-Right>", 5},
        {"8<Home><Ctrl-Left>", 8},  {"7<MiddleClick 24,70>", 7},     {"<1*11><Enter>", MAX_SAVER_MINUTES},
    };
    // The field holds ten digits: 00000000123 loses its 3 and gives 12, while a 0 put before
    // 0000000012 pushes out the 2 and gives 1. Eleven ones are cut to ten and then limited to the
    // maximum.
    for (const auto& [keys, minutes] : cases) {
        pc.Run("<Alt-S>i", keys, [&] { EXPECT_EQ(SaverMinutes, minutes) << keys; });
        EXPECT_THAT(pc.Screens(), Not(Showed(TOO_LONG))) << keys;
    }
}

TEST_F(PromptTest, ACutHotKeyIsNotStored) {
    // 26 letters are one more than a hot key holds, and no way of leaving the field may store the
    // first 25.
    pc.Run("<Ctrl-H><Tab><b*26><Tab><Enter><Up><Click 9,20><F10><Click F10><Esc>",
           [] { EXPECT_EQ(HotkeyCommands[1], ""); });
    EXPECT_THAT(pc.Screens(), Showed(TOO_LONG));
}

TEST_F(PromptTest, ALostReleaseIsNoClickAndTheKeysGoOn) {
    const RealTerminal terminal(pc);
    terminal.Enter("lintel /q");
    ASSERT_TRUE(terminal.WaitFor("bytes free on C:"));
    const std::pair<const char*, const char*> presses[] = {
        {"\033[<0;13;4M", ""},                       // the close box
        {"\033[<2;30;9M", ""},                       // the right button
        {"\033[<0;13;4M\033[<0;2;22M", ""},          // ... and then another press
        {"\033[<0;77;21M", ""},                      // a scroll arrow
        {"\033[<0;3;1M\033[<32;3;15M", "\033[27u"},  // Quit in the menu, which Esc closes
    };
    // Each press arrives without its release. The letter changes with every round, so the wait
    // cannot be satisfied by a prompt left from the round before.
    for (char letter = 'a'; const auto& [press, close] : presses) {
        terminal.Bytes(std::string(press) + close + "/echo " + letter);
        ASSERT_TRUE(terminal.WaitFor(std::string("Command to execute: echo ") + letter++));
        terminal.Bytes("\033[27u");
    }
}

}  // namespace
}  // namespace tests
