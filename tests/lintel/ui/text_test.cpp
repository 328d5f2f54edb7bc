/*
 * Checks the text helpers as plain calls with fixed results, without a PC.
 */
#include "lintel/ui/text.h"

#include <gtest/gtest.h>

namespace tests {
namespace {

using namespace lintel;

TEST(TextTest, Formats) {
    // Odd padding goes to the right: AB in 7 gets 2 stars before and 3 after. The last case is the
    // largest DOS stamp: FF9F is year 1980 + 127, month 12, day 31, and BF7D is 23:59.
    const std::pair<std::string, std::string> cases[] = {
        {ProperCase("JOHN O'BRIEN (ED.) 2ND"), "John O'Brien (Ed.) 2nd"},
        {UpperCase("a\x82z"), "A\x82Z"},
        {PadRight("ABCDEF", ' ', 3), "ABC"},
        {PadLeft("ABCDEF", ' ', 3), "DEF"},
        {PadLeft("7", '0', 3), "007"},
        {PadCentre("AB", '*', 7), "**AB***"},
        {PadCentre("ABCDEFGH", '*', 5), "ABCDE"},
        {TrimLeading("  ") + TrimTrailing("  "), ""},
        {FormatThousands(999), "999"},
        {FormatThousands(1234567, 9), "  1,234,567"},
        {FormatThousands(-100), "-100"},
        {HexDigits(0x1BEEF, 4), "BEEF"},
        {FormatDate(0) + FormatTime(0), "00/00/198000:00"},
        {FormatDate(0xFF9FBF7D) + FormatTime(0xFF9FBF7D), "12/31/210723:59"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(TextTest, Searches) {
    EXPECT_EQ(PosFrom(3, "CD", "ABCD"), 3);
    EXPECT_EQ(PosFrom(5, "D", "ABCD"), 0);
    // Positions count from 1 and 0 means not found, yet a start of 0 searches from the beginning.
    EXPECT_EQ(PosFrom(0, "A", "ABA"), 1);
    EXPECT_EQ(PosFrom(1, "", "ABA"), 0);
    EXPECT_EQ(LastPos("AA", "AAA"), 2);
    EXPECT_EQ(LastPos("AB", "XA"), 0);
}

}  // namespace
}  // namespace tests
