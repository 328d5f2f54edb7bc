/*
 * Checks the help system from two sides: the shipped help texts are read line by line to see that
 * they fit, and the running program is sent keys to see which page opens. Other tests cover the
 * About screen, printing a page from within a report, and help files that have vanished.
 */
#include "lintel/viewers/help.h"

#include "lintel/shell/settings.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/paged_output.h"
#include "lintel/viewers/text/text_window.h"
#include "tests/support/test_pc.h"

namespace tests {
namespace {

using namespace lintel;
using HelpTest = PcTest;

TEST_F(HelpTest, EveryPageIsThereAndFitsItsBox) {
    pc.Call([] {
        for (const char* name : {DocFileName, HelpFileName}) {
            LineReader reader;
            reader.Open(HomeDir + name, Markup::Help);
            // Element n counts the lines after the nth page break, so element 0 is whatever
            // precedes the first break and page numbers can serve as indexes.
            std::vector<int> lengths = {0};
            for (TextPosition at = reader.TextStart(); !reader.AtEnd(at);) {
                const TextLine line = reader.ReadLine(at, 62);
                // A continuation means that a source line was wider than 62 columns and had to be
                // wrapped.
                EXPECT_FALSE(line.isContinuation) << line.text;
                line.isPageBreak ? lengths.push_back(0) : void(++lengths.back());
            }
            // Only the width matters for the document; the limit of 19 lines applies to the pages
            // of the help file.
            if (name == DocFileName) continue;
            for (int page = HELP_HOTKEYS; page <= HELP_READMES; ++page) {
                EXPECT_LE(lengths.at(page), 19) << page;
                // Page 14 must be empty and the others must not, so a page break added or lost in
                // the text shows up here.
                EXPECT_EQ(lengths.at(page) == 0, page == 14) << page;
            }
        }
    });
}

TEST_F(HelpTest, EachScreenHasItsOwnPage) {
    // The click on the first help screen has to reach the same text as Alt-H followed by i.
    const std::pair<std::string, std::string> cases[] = {
        {"<F1>", "The main screen"},
        {"<Shift-F1>", "Alt-F10 <unused>"},
        {"<Alt-H>i", "Instructions for Lintel"},
        {"<F1><Click 25,29>", "Instructions for Lintel"},
        {"<Ins><F1>", "Making a directory"},
        {"<F6><F1>", "By extension"},
        {"<Esc><F1>", "Leaving Lintel"},
        {"<Ctrl-T><F1>", "Setting the date and time"},
        {"<Shift-F7>new<Enter><F1>", "If the terminal is closed"},
        {"<F9><F9>", "is published by Corvella"},
        {"<F9><F9><F10>", "without warranty of any kind"},
        {"<F9><F10><Space>", "About Lintel"},
    };
    for (const auto& [keys, text] : cases) {
        pc.Run(keys);
        EXPECT_THAT(pc.Screen(), Shows(text)) << keys;
    }
}

TEST_F(HelpTest, AboutOpensTheProgram) {
    pc.launch.arguments = {};

    // The function runs before the blank is sent, so it sees the opening screen that the blank
    // then dismisses.
    pc.Run([&] { EXPECT_THAT(pc.Screen(), Shows("Lintel version 4.11")); }, "<Space>");

    EXPECT_THAT(pc.Screen(), Not(Shows("About Lintel")));
}

TEST_F(HelpTest, PrintsOnePageAndLeavesTheCallerAsItWas) {
    pc.Call(
        [&] {
            pc.Write("home/lintel.hlp", "^P\n^P\n^P\n^P\n^P\nfive\n^P\none\n^Itwo\n^P\nseven\n");
            // The report sets the same paging variables that printing a help page uses, so the
            // checks below show that they are put back.
            BeginReport(true, "Report");
            {
                const WorkingBox box("Working");
                ContextHelp(HELP_EDIT_NAME);
            }
            EXPECT_TRUE(PageToScreen);
            EXPECT_EQ(PageTitle, "Report");
            EXPECT_EQ(HelpPage, NO_HELP);
        },
        "<F5><F1><Space><Space>");

    EXPECT_THAT(pc.Printed(), HasSubstr("from Corvella Publishing"));
    EXPECT_THAT(pc.Printed(), testing::EndsWith(" \r\n\r\n        \r\n        one\r\n        two\r\n\f"));
    EXPECT_EQ(pc.Beeps(), 1);
    EXPECT_THAT(pc.Screen(), Not(Shows("Working")));
}

TEST_F(HelpTest, MissingFilesAreReported) {
    // The file is removed once the program is running, just before the keys arrive, so the loss is
    // met when help is asked for.
    pc.Run([&] { std::filesystem::remove(pc.Host("home/lintel.doc")); }, "<F1><F1>");

    EXPECT_THAT(pc.Screen(), Shows("The help files could not be found."));
}

}  // namespace
}  // namespace tests
