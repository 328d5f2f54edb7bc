/*
 * Runs the whole program on a simulated clock that starts at 07/04/1994 13:05:09, and reads the
 * time back from the screen. Waits in the script move that clock, so minutes pass without real
 * delay. Each pc.Run starts again from the same moment.
 */
#include "tests/support/test_pc.h"

namespace tests {
namespace {

using TimeTest = PcTest;

TEST_F(TimeTest, TheClockRunsInEitherFormat) {
    pc.Run("<Wait 2500>");
    EXPECT_EQ(pc.Row(22, 15, 23), "07/04/1994  13:05:11");
    pc.Run("<Alt-S>a <Wait 1000>+");
    EXPECT_EQ(pc.Row(22, 15, 23), "07/04/1994  01:05:10 PM");
}

TEST_F(TimeTest, TheSaverStartsOnTimeAcrossMidnightAndSwallowsItsKey) {
    host::Screen before;
    const auto saverShows = [&] { return pc.Attribute(1, 2) == pc.Attribute(1, 3); };
    // The dialog sets 13 + 10 = 23 hours and 5 - 12, wrapped, = 53 minutes. After 599 seconds it
    // is 00:03:08 and the saver is still off; at 602 seconds it is on.
    pc.Run(
        "<Ctrl-T><Tab*3><Up*10><Tab><Down*12><Esc><Wait 599000>", [&] { before = pc.Screen(); },
        [&] { EXPECT_FALSE(saverShows()); }, "<Wait 3000>", [&] { EXPECT_TRUE(saverShows()); }, "<Esc>");
    EXPECT_EQ(pc.Row(22, 15, 23), "07/05/1994  00:03:11");
    EXPECT_EQ(pc.Attribute(1, 2), before.At(1, 2).attribute);
    EXPECT_THAT(pc.Screens(), Not(Showed("about to leave")));
}

TEST_F(TimeTest, TheDialogChangesOneFieldAtATime) {
    // Fields wrap within their own range without carrying: four steps down from day 4 in February
    // give 3, 2, 1, 28.
    const std::pair<const char*, const char*> cases[] = {
        {"<Down*7>", "12 / 04 / 1994   13 : 05 : 09.00"},
        {"<Right><Right><Down*15>", "07 / 04 / 2099   13 : 05 : 09.00"},
        {"<Down*5><Tab>----", "02 / 28 / 1994   13 : 05 : 09.00"},
        {"<Tab><Down*4><Shift-Tab>-", "07 / 31 / 1994   13 : 05 : 09.00"},
        {"<Click 12,48>+<Wait 370><Enter>0", "07 / 04 / 1994   13 : 06 : 00.00"},
    };
    for (const auto& [script, expected] : cases) {
        pc.Run("<Click 22,20>", script);
        EXPECT_EQ(pc.Row(12, 26, 32), expected) << script;
    }
}

}  // namespace
}  // namespace tests
