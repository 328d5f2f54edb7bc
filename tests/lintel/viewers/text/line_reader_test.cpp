/*
 * Checks the layer under the text viewer: LineReader, which turns plain, WordPerfect, compressed
 * and marked-up files into screen lines, and the writer and compressor that go the other way. The
 * tests write a file, open it and call ReadLine in a loop, where the position it moves forward is
 * the one thing that carries the progress. Rewritten joins both directions, so that a text can be
 * compressed and expanded again. Most of the work happens inside pc.Call, on the simulated PC.
 */
#include "lintel/viewers/text/line_reader.h"

#include "lintel/ui/events.h"
#include "lintel/ui/user_hotkeys.h"
#include "lintel/viewers/text/text_writer.h"
#include "tests/support/sample_texts.h"
#include "tests/support/test_pc.h"

namespace tests {
namespace {

using namespace lintel;
using namespace std::string_literals;
using Lines = std::vector<std::string>;

class LineReaderTest : public PcTest {
protected:
    LineReader Open(const std::string& contents, Markup markup = Markup::None) {
        pc.Write("C:\\A.TXT", contents);
        LineReader reader;
        EXPECT_EQ(reader.Open("C:\\A.TXT", markup), dos::IoResult::Ok);
        return reader;
    }

    // The reader is taken by value and used up, so a caller with a named one moves it in. ReadLine
    // moves the position on; if it stood still, the loop would not end.
    static Lines LinesOf(LineReader reader, int width) {
        Lines lines;
        for (TextPosition at = reader.TextStart(); !reader.AtEnd(at);) {
            lines.push_back(reader.ReadLine(at, width).text);
        }
        return lines;
    }

    std::string Rewritten(const std::string& contents, const std::optional<CompressedHeader>& header) {
        LineReader reader = Open(contents);
        TextWriter writer(header);
        std::string bytes;
        for (TextPosition at = reader.TextStart(); !reader.AtEnd(at);) {
            const TextLine line = reader.ReadLine(at, 80);
            EXPECT_LE(line.text.size(), 80u);
            // Body and isContinuation let the writer join the pieces of a wrapped line again, so
            // that the breaks made for the screen do not end up in the file.
            bytes += writer.Write(line.Body(), line.isContinuation);
        }
        return bytes + writer.Finish();
    }
};

TEST_F(LineReaderTest, MakesScreenLines) {
    // A line that goes on begins with \x10. The byte \x8D breaks lines in a file without other
    // line ends, but not beside a newline or as the second byte of a UTF-8 letter. After \xFF in
    // compressed text, a count byte is the count plus 30: \x37 is 55, so 25 letters, of which 20
    // fit and 5 go on.
    const std::pair<std::string, Lines> cases[] = {
        {std::string(20, 'x') + "\n" + std::string(22, 'y'),
         {std::string(20, 'x'), std::string(20, 'y'), "\x10yy"}},
        {"one two three four five six", {"one two three four", "\x10 five six"}},
        {"one unbreakablewordhere", {"one unbreakablewordh", "\020ere"}},
        {"an excellent-looking thing", {"an excellent-", "\x10looking thing"}},
        {"the first of well-known things", {"the first of", "\x10 well-known things"}},
        {"\ta\nb\tc", {"         a", "b        c"}},
        {"a\r\nb\n\rc\rd", {"a", "b", "", "c", "d"}},
        {"one\x8Dtwo", {"one", "two"}},
        {"one\x8Dtwo\n", {"one\x8Dtwo"}},
        {"the kočka", {"the kočka"}},
        {"the kočka\x8Dtwo", {"the ko\xC4", "ka", "two"}},
        {WordPerfectDocument("a\xA0z\xA9\xC3\n\xC3q\x9C\nr\xD0open"), {"a z-q", "r"}},
        {"\xFFWPC\xFF\x7Ftext", {}},
        {CompressedFile("T", "\0\x80\xFF\x22-\xFF\t\r\x05y\n"s), {"a b cx ----\t", "y"}},
        {CompressedFile("T", "0123456789012345678\0\r"s), {"0123456789012345678a", "\x10 b c"}},
        {CompressedFile("T", "\xFF\x37z"), {std::string(20, 'z'), "\x10zzzzz"}},
        {CompressedFile("T", "cut\xFF\x40"), {"cut"}},
        {CompressedFile("T", "cut\xFF"), {"cut"}},
        {"\003CT001no end to the title", {}},
    };
    pc.Call([&] {
        for (const auto& [contents, lines] : cases) EXPECT_EQ(LinesOf(Open(contents), 20), lines);
    });
}

TEST_F(LineReaderTest, HexLines) {
    pc.Call([&] {
        // 496 is 31 rows of 16 bytes, so the last row starts at 0x1F0 and holds four bytes. The 12
        // missing ones leave 36 of the 38 spaces.
        LineReader reader = Open(std::string(496, 'x') + "AB\xFF\n");
        reader.SetHexMode(true);
        EXPECT_EQ(LinesOf(std::move(reader), 75).back(),
                  " 0001F0  41 42 FF 0A" + std::string(38, ' ') + "AB\xFF\n" + std::string(15, ' '));
    });
}

TEST_F(LineReaderTest, MarkupIsAppliedButNotToWhatItPutsIn) {
    pc.Call([&] {
        // The path itself contains markup. It must appear as it is, which shows that inserted text
        // is not scanned again.
        HotkeyPaths[1] = "A~2^P";
        EXPECT_THAT(LinesOf(Open("^Chello\n^IL^V\n~1\n~0 ~x\n", Markup::Help), 20),
                    ElementsAre("       hello        ", "L version 4.11", "[PATH] A~2^P", "<unused> ~x"));
    });
}

TEST_F(LineReaderTest, ProbesFileTypes) {
    const std::pair<std::string, FileType> cases[] = {
        {"", FileType::Empty},
        {"ab\0"s, FileType::Text},
        {"a\x80\x81\x82", FileType::Binary},
        {WordPerfectDocument(""), FileType::WordPerfect},
        {CompressedFile("OLD.TXT", ""), FileType::Compressed},
    };
    pc.Call([&] {
        for (const auto& [contents, type] : cases) {
            pc.Write("C:\\A", contents);
            EXPECT_EQ(ProbeFileType("C:\\A").type, type);
        }
        // C:\A still holds the last of the cases, so the compressed file has to stay at the end of
        // the list.
        EXPECT_EQ(ProbeFileType("C:\\A").compressedTitle, "OLD.TXT");
        EXPECT_EQ(ProbeFileType("C:\\NONE").type, FileType::Unreadable);
    });
}

TEST_F(LineReaderTest, SearchFindsAHitWhereverItLies) {
    pc.Call([&] {
        // The six letters lie at the start of the file, across 16384, right behind it, across
        // 32768, and beyond 64K. Starting one byte later must find nothing.
        for (const int at : {0, 16381, 16384, 32764, 70000}) {
            LineReader reader = Open(std::string(at, '.') + "Needle");
            EXPECT_EQ(reader.SearchFile({}, "nEEdle"), TextPosition{at});
            EXPECT_EQ(reader.SearchFile({at + 1}, "nEEdle"), std::nullopt);
        }
    });
}

TEST_F(LineReaderTest, ALineNeverReadsFarThroughCodesThatStandForNothing) {
    const std::string zeros(1 << 20, '\0');
    pc.Call([&] {
        for (const std::string& start :
             {"\003CT001"s, WordPerfectDocument(""), WordPerfectDocument("\xC3")}) {
            LineReader reader = Open(start + zeros + "the end");
            TextPosition at = reader.TextStart();
            reader.ReadLine(at, 80);
            // A megabyte of zeros yields no text, yet one call must give up before 100000 bytes.
            // The rest comes as further lines, which is why the end carries the continuation mark.
            EXPECT_LT(at.offset, 100'000);
            EXPECT_EQ(LinesOf(std::move(reader), 80).back(), "\x10the end");
        }
    });
}

TEST_F(LineReaderTest, AFileThatShrinksEndsEarly) {
    pc.Call([&] {
        LineReader reader = Open(NumberedLines(20000));
        // The file is cut after it was opened, so the size known at opening no longer holds.
        std::filesystem::resize_file(pc.Host("C:\\A.TXT"), NumberedLines(9000).size());
        EXPECT_EQ(LinesOf(std::move(reader), 80).back(), "Line 9000");
    });
}

TEST_F(LineReaderTest, CompressedTextComesBackByteForByte) {
    pc.Call([&] {
        const CompressedHeader header{"A.TXT", LoadCompressionTables()};
        for (unsigned seed = 0; seed < 20; ++seed) {
            const std::string text = AwkwardText(seed, 150);
            // The inner call compresses and the outer one, without a header, writes plain text.
            EXPECT_TRUE(Rewritten(Rewritten(text, header), std::nullopt) == text) << seed;
        }
    });
}

TEST_F(LineReaderTest, CodesAreChosenByTheRulesOfTheFormat) {
    // Four equal letters become a run with the count 4 + 30 = 34, a quote character, while three
    // stay as they are. The 200 letters split into 97 + 97 + 6, as 127 is the highest count byte
    // used. For th the entry that comes first wins over the longer one after it.
    const std::pair<std::string, std::string> cases[] = {
        {"aaaa", "\xFF\"a"},
        {"aaa", "aaa"},
        {"aa", "\x80"},
        {std::string(200, 'z'), "\xFF\x7Fz\xFF\x7Fz\xFF$z"},
        {"\t\xC8\xFF\xC8\xC8\xC8", "\xFF\t\xFF\xC8\xFF\xFF\xFF!\xC8"},
        {"the zq", "\0e zq"s},
    };
    // The place of an entry decides its code: th is first and gets 0, while aa comes 31st, after
    // two entries and 28 empty lines, and gets 0x80.
    pc.Write("home/lintel.dat", "$COMPDATA\r\nth;first\r\nthe ;\r\n" + std::string(28, '\n') + "aa;\n" +
                                    std::string(122, '\n') + "zq\n");
    pc.Call([&] {
        const Compressor compressor(LoadCompressionTables());
        for (auto [text, packed] : cases) EXPECT_EQ(compressor.CompressLine(text, 0), packed);
        EXPECT_EQ(Rewritten("", CompressedHeader{"A.TXT", {}}),
                  "\003CT001A.TXT" + std::string(285, '\0') + '\r');
    });
}

}  // namespace
}  // namespace tests
