/*
 * Tests the routines of the records extension by name, as a program would call them, with a
 * scripted mouse. KeysAfter runs a small program that loads the module, lets the test set things
 * up, plays the script and collects the resulting keys. Checks made inside the start function
 * therefore run before the script's events have all been played. Call depends on the module loaded
 * by KeysAfter and belongs inside its start function.
 */
#include "records_ext/routines.h"

#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/mouse.h"
#include "platform/pc/vectors.h"
#include "tests/support/test_pc.h"

namespace tests {
namespace {

using extensions::Value;
using Keys = std::vector<pc::KeyWord>;

constexpr pc::KeyWord ENTER = 0x1C0D, ESC = 0x011B, F1 = 0x3B00;
constexpr pc::KeyWord RIGHT = 0x4D00, LEFT = 0x4B00, DOWN = 0x5000, UP = 0x4800;
const Value YES = true, NO = false;

class RoutinesTest : public PcTest {
protected:
    std::optional<Value> Call(std::string_view name, std::vector<Value> parameters = {}) {
        return extensions::Call(routines_, name, std::move(parameters));
    }

    // What is in the keyboard ring once the script has been played; nothing is read before then.
    Keys KeysAfter(const std::function<void()>& start, const std::string& script = "") {
        Keys keys;
        const auto body = [&] {
            routines_ = records_ext::LoadModule();
            start();
            while (!pc.Console().ScriptFinished()) pc::Idle();
            while (const auto key = pc::TakeKey()) keys.push_back(*key);
        };
        EXPECT_EQ(pc.RunProgram({"records", body}, script), 0);
        return keys;
    }

private:
    // A view that owns nothing; it is empty until KeysAfter first loads the module.
    std::span<const extensions::Routine> routines_;
};

TEST_F(RoutinesTest, ButtonsBecomeKeysUntilTheBridgeIsSwitchedOff) {
    const auto on = [&] { EXPECT_EQ(Call("M_SET_ON"), YES); };
    EXPECT_EQ(KeysAfter(on, "<Click 5,5><RightClick 20,70><MiddleClick 40,120>"), (Keys{ENTER, ESC, F1}));

    const auto onAndOff = [&] {
        on();
        // Lower case on purpose: names match in either case.
        EXPECT_EQ(Call("m_set_off"), YES);
    };
    EXPECT_THAT(KeysAfter(onAndOff, "<Click 5,5><Move 20,5>"), IsEmpty());

    const auto onWithFullRing = [&] {
        on();
        for (int i = 0; i < 15; ++i) pc::StoreKey(UP, 0);
    };
    // The ring holds 15 keys, so the click's Enter is dropped. Parentheses make 15 copies; braces
    // would make a list of two keys.
    EXPECT_EQ(KeysAfter(onWithFullRing, "<Click 5,5>"), Keys(15, UP));
}

TEST_F(RoutinesTest, TwentyEventsAcrossOrSevenDownMakeAnArrowAndStartBothCountsAgain) {
    const auto oneEventPerCell = [&] {
        Call("M_SET_ON");
        pc::SetMickeysPerCell({1, 1});
    };
    // Counting starts at 10,30: column 49 is 19 across and gives nothing, column 50 is 20 and
    // gives RIGHT. In the last case 6 down is forgotten when RIGHT comes, so 6 more down and 19
    // across stay below both limits.
    const std::pair<std::string, Keys> cases[] = {
        {"<Move 10,49>", {}},
        {"<Move 10,50>", {RIGHT}},
        {"<Move 10,10>", {LEFT}},
        {"<Move 4,30>", {}},
        {"<Move 3,30><Move 10,30>", {UP, DOWN}},
        {"<Move 16,30><Move 16,50><Move 22,50><Move 22,69>", {RIGHT}},
    };
    for (const auto& [moves, keys] : cases) {
        EXPECT_EQ(KeysAfter(oneEventPerCell, "<Move 10,30>" + moves), keys) << moves;
    }
}

TEST_F(RoutinesTest, OrdinaryMovementGivesAKeyForAboutEachRowOrSevenColumns) {
    const auto on = [&] { Call("M_SET_ON"); };
    // With the default mickeys per cell, seven rows make six keys; the single column of drift adds
    // none.
    EXPECT_EQ(KeysAfter(on, "<Move 1,1><Move 8,2>"), Keys(6, DOWN));
    EXPECT_EQ(KeysAfter(on, "<Move 1,1><Move 2,41>"), Keys(6, RIGHT));
}

TEST_F(RoutinesTest, HotSpotsTypeTheirCharacterAndStayInsideTheTable) {
    const auto start = [&] {
        EXPECT_EQ(Call("M_HOT_ON"), YES);
        EXPECT_TRUE(pc::MousePointerShown());
        // Lets the pointer leave the 25 by 80 screen, so that clicks outside the table can be
        // tried.
        pc::SetMouseLimits(9999, 9999);
        // Parameters are first cell, count and character. Cell 160 is row 3, column 1, and 80
        // cells fill that row. Only the low byte counts: 256 + 27 types 27.
        EXPECT_EQ(Call("M_HOT_SET", {160, 80, 256 + 27}), Value());
        // Character 0 makes the cell cold again.
        Call("M_HOT_SET", {161, 1, 0});
        // The count is cut at the table's end, leaving just cell 1999, row 25, column 80.
        Call("M_HOT_SET", {1999, 5000, int{'z'}});
        // A start outside the table is ignored whole, not clipped: from -1, ten cells would
        // otherwise heat row 1, column 1.
        for (const int first : {-1, 2000}) Call("M_HOT_SET", {first, 10, int{'!'}});
        Call("M_HOT_SET", {0, -1, int{'!'}});
    };
    EXPECT_EQ(KeysAfter(start, "<Click 3,1><RightClick 3,80><MiddleClick 25,80>"), (Keys{27, 27, 'z'}));
    // Row 2, column 81 would compute to cell 160, which is hot, so the column needs its own check.
    // Moving onto a hot cell without a click types nothing.
    EXPECT_THAT(KeysAfter(start, "<Click 1,1><Click 3,2><Click 4,1><Click 2,81><Click 26,1><Move 3,1>"),
                IsEmpty());

    const auto startAndStop = [&] {
        start();
        EXPECT_EQ(Call("M_HOT_OFF"), YES);
    };
    EXPECT_THAT(KeysAfter(startAndStop, "<Click 3,1>"), IsEmpty());
}

TEST_F(RoutinesTest, WithoutAMouseDriverNothingIsInstalled) {
    const auto start = [&] {
        pc::SetVector(pc::MOUSE_VECTOR, {});
        EXPECT_EQ(Call("M_SET_ON"), NO);
        EXPECT_EQ(Call("M_HOT_ON"), NO);
        // An unknown name gives no value at all, unlike a routine that answers false.
        EXPECT_EQ(Call("M_NO_SUCH"), std::nullopt);
    };
    EXPECT_THAT(KeysAfter(start, "<Click 5,5>"), IsEmpty());
}

TEST_F(RoutinesTest, OnlyAWritableFirstPrinterIsReady) {
    KeysAfter([&] {
        EXPECT_EQ(Call("ISPRN"), YES);
        EXPECT_EQ(Call("ISPRN", {0}), YES);
        // A parameter that is no number counts as the first printer, like 0 or none.
        EXPECT_EQ(Call("ISPRN", {std::string("no number")}), YES);
        EXPECT_EQ(Call("ISPRN", {1}), NO);
    });
    // Set between the runs, so the second program starts with a printer path that cannot be
    // opened.
    pc.launch.environment["PC_PRINTER"] = pc.Host("missing/printer");
    KeysAfter([&] { EXPECT_EQ(Call("ISPRN"), NO); });
}

}  // namespace
}  // namespace tests
