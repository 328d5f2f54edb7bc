/*
 * Checks how worksheets and DBase tables are turned into text, first at the level of single cells
 * and then through the viewer. The cell tests pass numbers and labels straight to FormatNumberCell
 * and AlignLabel, the first of which makes a label with a prefix that the second turns into a cell
 * 14 characters wide. The viewer tests write whole files, either built from records here or made
 * by a Python library, and look at the description, the listing or the screen.
 */
#include <bit>
#include <cmath>

#include "lintel/ui/colours.h"
#include "lintel/viewers/tables/worksheet_cells.h"
#include "tests/lintel/viewers/contents_fixture.h"

namespace tests {
namespace {

using namespace lintel;
using ::testing::AllOf;
using TableTest = ContentsTest;

// A record is a 2-byte type, a 2-byte length and the data. The length lets a reader step over
// types it does not know, such as the type 6 used below.
std::string Record(int type, const std::string& data) {
    return Number(type, 2) + Number(data.size(), 2) + data;
}
std::string Cell(int type, int format, int column, int row, const std::string& value) {
    return Record(type, Number(format, 1) + Number(column, 2) + Number(row, 2) + value);
}
// The bit pattern goes out as an integer, so the file holds the exact double.
std::string Double(double value) { return Number(std::bit_cast<uint64_t>(value), 8); }

TEST(WorksheetCellTest, FormatsNumbersDatesAndTimes) {
    // The low four bits of a plain format give the decimals: 0x02 shows two and 0x80 none. Formats
    // from 0x72 on include dates and times, where 35000 is 10/28/1995 and 0.5625 of a day is
    // 13:30. A value that is no date, such as -400, falls back to two decimals, and what does not
    // fit in 14 characters becomes asterisks.
    const std::tuple<double, int, const char*> cases[] = {
        {3.14159, 0x02, "          3.14"},
        {-2.5, 0x80, "            -3"},
        {1.005, 0x7F, "          1.01"},
        {35000, 0x72, "10/28/1995    "},
        {35000, 0xF4, "10/1995       "},
        {36585, 0x55, "02/29         "},
        {0.5625, 0x78, "13:30         "},
        {35000 + 13.0 / 24, 0x77, "13:00:00      "},
        {7, 0x76, "              "},
        {-400, 0x72, "       -400.00"},
        {1e10, 0x72, "10000000000.00"},
        {1e300, 0x72, "**************"},
        {NAN, 0x00, "             0"},
        {6.02e23, 0x00, "**************"},
        {1e15, 0x00, "**************"},
        {1e39, 0x02, "**************"},
        {99999999999.99, 0x02, "99999999999.99"},
        {-9999999999999.0, 0x00, "-9999999999999"},
        {1e-300, 0x02, "          0.00"},
        {INFINITY, 0x02, "**************"},
    };
    for (const auto& [value, format, text] : cases) {
        const double real = ConvertDoubleToReal(std::bit_cast<uint64_t>(value));
        EXPECT_EQ(AlignLabel(FormatNumberCell(real, format)), text) << value;
    }
    // Seen without AlignLabel, the result still has its leading quote, the prefix for a label set
    // to the left.
    EXPECT_EQ(FormatNumberCell(0x1p126, 0x0F), "'**************");
}

// A number stands for the shortest decimal that reads back as it, which is what was typed: a half there goes
// away from zero, whatever the size, and a number beside it is no half.
TEST(WorksheetCellTest, RoundsHalvesAwayFromZeroAtEverySize) {
    // The double nearest to 2.675 lies a little below it, but its shortest decimal is 2.675, so it
    // gives 2.68; the next double down gives 2.67. Rounding happens once: 0.045 to one decimal is
    // 0.0, where going through 0.05 would give 0.1.
    const std::tuple<double, int, const char*> cases[] = {
        {12345678900.5, 0x00, "   12345678901"},
        {-12345678900.5, 0x00, "  -12345678901"},
        {123456789.125, 0x02, "  123456789.13"},
        {-123456789.125, 0x02, " -123456789.13"},
        {99999999990.25, 0x01, " 99999999990.3"},
        {-99999999990.25, 0x01, "-99999999990.3"},
        {9999999999999.5, 0x00, "10000000000000"},
        {99999999999999.5, 0x00, "**************"},
        {2.675, 0x02, "          2.68"},
        {std::nextafter(2.675, 0.0), 0x02, "          2.67"},
        {9.995, 0x02, "         10.00"},
        {0.5, 0x00, "             1"},
        {std::nextafter(0.5, 0.0), 0x00, "             0"},
        {-0.5, 0x00, "            -1"},
        {0.045, 0x01, "           0.0"},
        {1e22, 0x00, "**************"},
        {5e-324, 0x0C, "0.000000000000"},
    };
    for (const auto& [value, format, text] : cases) {
        // The doubles go in directly, without ConvertDoubleToReal, so that the rounding is tested
        // alone.
        EXPECT_EQ(AlignLabel(FormatNumberCell(value, format)), text) << value;
    }
}

TEST(WorksheetCellTest, AlignsLabelsByTheirPrefix) {
    // Centring mid leaves 11 spaces, and the odd one goes to the right. A label longer than 14
    // characters is not cut, and a control character inside a label is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"'left", "left"},
        {"^mid", "     mid      "},
        {"\"right", "         right"},
        {"\\-", "--------------"},
        {"^too long to centre", "too long to centre"},
        {"'\4text", "text"},
    };
    for (const auto& [label, shown] : cases) EXPECT_EQ(AlignLabel(label), shown);
}

TEST_F(TableTest, AWorksheetIsSeenThroughAMovingWindow) {
    // In record type 1006 the address counts from 1, so 2 and 2 mean cell B2. The shorter cell
    // records count from 0, where column 26 and row 40 mean AA41.
    const std::string wideAddress = Number(2, 2) + Number(2, 2);
    // The record of type 1 ends the sheet. The label after it would stand in row 3, which must
    // therefore stay empty.
    const std::string cells = Record(6, "skip") + Cell(15, 0xFF, 0, 0, Field("'Name", 6)) +
                              Cell(13, 0, 1, 0, Number(-7, 2)) + Cell(16, 2, 4, 0, Double(1.5) + "formula") +
                              Record(1006, Number(0x31, 2) + wideAddress + Field("", 6) + Double(0.25)) +
                              Cell(14, 1, 26, 40, Double(99)) + Record(1, "") + Cell(15, 0, 0, 2, "'beyond");
    pc.Write("C:\\A.WK1", Record(0, Number(0x0406, 2)) + cells);
    EXPECT_EQ(Description("A.WK1"), "A.WK1 is a Lotus spreadsheet");

    // Home and PgUp undo the first two moves, so the rows below are those of the window at A1.
    EXPECT_TRUE(View("A.WK1", "<Down><Right><Home><PgUp><Enter>"));
    EXPECT_EQ(pc.Row(2), "            A              B              C              D              E");
    EXPECT_EQ(pc.Row(3), "  1  Name" + RepeatChar(' ', 23) + "-7" + RepeatChar(' ', 41) + "1.50");
    EXPECT_EQ(pc.Row(4), "  2" + RepeatChar(' ', 26) + "0.250");
    EXPECT_EQ(pc.Row(5), "  3");
    // Labels are black and numbers blue, seen here at the N of Name and the 7 of -7.
    EXPECT_THAT((std::vector{pc.Attribute(3, 6), pc.Attribute(3, 34)}),
                ElementsAre(FgBlack + BgGray, FgBlue + BgGray));
    EXPECT_THAT(pc.Screen(), Shows("Finished reading spreadsheet.  Press  Enter  to return."));
    View("A.WK1", "<F1>");
    EXPECT_THAT(pc.Screens(), Showed("Move the window by a row or a column"));

    // Two pages down, one by key and one by mouse, bring row 41 to the top, which makes a page 20
    // rows. The 26 steps to the right bring AA to the left edge.
    EXPECT_FALSE(View("A.WK1", "<PgDn><Click PgDn><Right*26><Click F6>"));
    EXPECT_EQ(pc.Row(2, 1, 20), "           AA");
    EXPECT_EQ(pc.Row(3), " 41            99.0");
    Abuse("A.WK1");

    // The same cells under another version number are described but not shown.
    pc.Write("C:\\A.WB1", Record(0, Number(0x1001, 2)) + cells);
    EXPECT_EQ(Description("A.WB1"), "A.WB1 is a Quattro Pro Windows spreadsheet");
    EXPECT_FALSE(View("A.WB1"));
}

TEST_F(TableTest, ListsATableFromAnotherWriter) {
    pc.Write("c/make.py", R"(import dbf
table = dbf.Table('a.dbf', 'name C(100); age N(3,0)').open(dbf.READ_WRITE)
table.append(('Ada', 36))
table.append(('x' * 100, 7))
dbf.delete(table[1])
table.close()
)");
    Tool("/usr/bin/python3 make.py");
    const std::string table = pc.Read("c/a.dbf");
    // A value gets what the 13 characters of the name column leave of an 80-column line, 67
    // characters. A deleted record is listed too, with a mark.
    const std::string first =
        "Record #1 of 2:\nNAME       : " + PadRight("Ada", ' ', 67) + "\nAGE        :  36\n\n";
    const std::string second =
        "Record #2 of 2 [DELETED] :\nNAME       : " + RepeatChar('x', 67) + "\nAGE        :   7\n";
    EXPECT_THAT(Listing("A.DBF"), AllOf(HasSubstr(first + second), HasSubstr("***  End of DBase file  ***")));
    EXPECT_FALSE(View("A.DBF", "<F6>"));
    EXPECT_TRUE(ViewAsBinaryRequest);
    Abuse("A.DBF");

    // Seven bytes from offset 1 hold the date and the record count: year 0x65 is 101 after 1900,
    // so 2001. A count of 4000000000 does not fit a signed 32-bit number, and the listing must end
    // with the file, not with the count.
    pc.Write("c/a.dbf", std::string(table).replace(1, 7, "\x65\3\5" + Number(4'000'000'000, 4)));
    EXPECT_EQ(Description("A.DBF"),
              "A.DBF is a DBase-format database file|Last Updated 3/5/2001  -  # Records: 4000000000");
    EXPECT_THAT(Listing("A.DBF"),
                AllOf(HasSubstr("Record #2"), Not(HasSubstr("Record #3")), HasSubstr("End of")));
}

TEST_F(TableTest, ACharacterFieldWiderThan255KeepsTheRecordsInStep) {
    pc.Write("c/make.py", R"(import dbf
table = dbf.Table('a.dbf', 'note C(300); age N(3,0)', dbf_type='clp').open(dbf.READ_WRITE)
table.append(('a' * 300, 36))
table.append(('second', 7))
table.close()
)");
    Tool("/usr/bin/python3 make.py");
    EXPECT_THAT(Listing("A.DBF"),
                AllOf(HasSubstr("NOTE       : " + RepeatChar('a', 67) + "\nAGE        :  36\n"),
                      HasSubstr("NOTE       : second"), HasSubstr("AGE        :   7\n")));

    // Where the record size does not bear it out, the byte is a count of decimals.
    std::string table = pc.Read("c/a.dbf");
    // The width 300 is stored as 44 in the length byte and 1 in the next: 1 * 256 + 44. With the
    // deletion mark and AGE a record is 1 + 300 + 3 = 304 bytes. A stored record size of 45
    // contradicts that, so NOTE is 44 wide and AGE takes the next three letters.
    table[10] = 45;
    table[11] = 0;
    pc.Write("c/a.dbf", table);
    EXPECT_THAT(Listing("A.DBF"), HasSubstr("NOTE       : " + RepeatChar('a', 44) + "\nAGE        : aaa\n"));
}

TEST_F(TableTest, ATableWithoutRecordsShowsItsFieldsAndAWideOneItsLimit) {
    const auto table = [](int records, int fields) {
        // The header is filled up to 32 bytes after the record count, so its fields for the header
        // and record sizes are not set. A field entry also takes 32 bytes, with its width of 1 at
        // offset 16.
        std::string bytes = Field("\x83\x5F\3\5" + Number(records, 4), 32);
        for (int i = 1; i <= fields; ++i) bytes += Field('F' + IntToStr(i), 16) + Field("\1", 16);
        bytes += Field("\r", 2);
        for (int i = 0; i < records; ++i) bytes += ' ' + RepeatChar('a' + i, fields);
        return bytes;
    };
    pc.Write("c/a.dbf", table(0, 1));
    EXPECT_THAT(Listing("A.DBF"),
                HasSubstr("Last Updated 3/5/95  -  # Records: 0\n\nFields:\n  F1          (1)\n"));
    pc.Write("c/a.dbf", table(2, 300));
    // Of 300 fields 256 are listed, which leaves 44 for the closing remark.
    EXPECT_THAT(Listing("A.DBF"), HasSubstr("F256       : b\n+ 44 additional fields"));
    // Offset 2 holds the month, and a month of 13 is enough for the file not to be taken as a
    // table.
    pc.Write("c/a.dbf", table(0, 1).replace(2, 1, "\x0D"));
    EXPECT_FALSE(View("A.DBF"));
}

}  // namespace
}  // namespace tests
