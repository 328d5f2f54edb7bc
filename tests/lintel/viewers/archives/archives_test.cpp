/*
 * Feeds archives to the recognisers and compares the printed listing, the short description and
 * the keys' effects. Some archives come from real archivers run on the host, so their own reports
 * give the expected sizes; others are assembled byte by byte to reach cases those tools do not
 * produce. The constructor gives both sample files one fixed time, which the expected rows repeat.
 * Several tests end in Abuse, which overwrites the archive, so it comes after the checks on the
 * intact file.
 */
#include "tests/lintel/viewers/contents_fixture.h"

namespace tests {
namespace {

using namespace lintel;
using ::testing::AllOf;
using ::testing::ContainsRegex;

// DOS packs a date as years since 1980, month and day in 7, 4 and 5 bits: 15 is 1995.
const std::string DATE = Number(15 << 9 | 3 << 5 | 7, 2);  // 03/07/1995
const std::string TIME = Number(9 << 11 | 5 << 5, 2);      // 09:05
// The size in the header agrees with the real length: 2 pages of 512 bytes with 88 used in the
// last make 512 + 88 = 600, and 6 + 594 bytes are written. An archive appended to it therefore
// starts right where the program ends.
const std::string STUB = "MZ" + Number(88, 2) + Number(2, 2) + std::string(594, '\x90');

class ArchiveTest : public ContentsTest {
protected:
    ArchiveTest() {
        // One file packs well and the other is too short to gain anything, so a listing shows both
        // a real ratio and 0%.
        pc.Write("c/big.txt", std::string(5000, 'x'));
        pc.Write("c/sub/hi.txt", "hi\n");
        for (const char* path : {"c/big.txt", "c/sub/hi.txt"}) pc.SetTime(path, {1995, 3, 7, 9, 5, 10});
    }

    std::string ListingOf(const std::string& contents, const std::string& name = "A.BIN") {
        pc.Write("C:\\" + name, contents);
        return Listing(name);
    }

    // Matches the total size line and the absence of a bad entry. The size is right-aligned in 7
    // columns, as in the listing.
    static auto AddsUpTo(const std::string& archive) {
        return AllOf(HasSubstr("archive file:        " + RightAligned(archive.size(), 7) + " bytes."),
                     Not(HasSubstr("Bad entry")));
    }
};

TEST_F(ArchiveTest, ListsWhatTheArchiversWrite) {
    struct Case {
        // packedSize is a shell command that prints the packed size of big.txt; secondName is how
        // the listing should name hi.txt, since some formats drop or alter its directory.
        std::string make, packedSize, secondName;
    };
    // Reads the packed size from bytes 18 to 21 of a local header. It uses a separate s.zip
    // written straight to a file, because a zip written through a pipe or forced to zip64 does not
    // hold the size there.
    const std::string zipSize = "zip -q s.zip big.txt && od -An -tu4 -j18 -N4 s.zip";
    const std::string lhaSize = "jlha v a.out | awk '/big.txt/ {print $2}'";
    // In the piped case -n i.txt keeps hi.txt uncompressed, so a stored entry of that kind is
    // tried too.
    const Case cases[] = {
        {"zip -q a.out big.txt sub/hi.txt", zipSize, "sub/hi.txt"},
        {"zip -q -n i.txt - big.txt sub/hi.txt | cat >a.out", zipSize, "sub/hi.txt"},
        {"zip -q -fz a.out big.txt sub/hi.txt", zipSize, "sub/hi.txt"},
        {"arj a a.out big.txt sub/hi.txt", "arj l a.out | awk '/big.txt/ {print $3}'", "sub/hi.txt"},
        {"arj a -2o a.out big.txt sub/hi.txt", "arj l a.out | awk '/big.txt/ {print $3}'", "sub/hi.txt"},
        {"arc a a.out big.txt sub/hi.txt", "arc v a.out | awk '/big.txt/ {print $5}'", "hi.txt"},
        {"jlha a0 a.out big.txt sub/hi.txt", lhaSize, "sub.hi.txt"},
        {"jlha a1 a.out big.txt sub/hi.txt", lhaSize, "sub/hi.txt"},
        {"jlha a2 a.out big.txt sub/hi.txt", lhaSize, "sub/hi.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.make);
        // The old archive goes first, because an archiver given an existing file would add to it.
        Tool("rm -f a.out && " + c.make);
        // Going through a number drops the blanks and the newline around the tool's output.
        const std::string packed = IntToStr(std::stoi(Tool(c.packedSize)));
        const std::string plain = pc.Read("c/a.out");
        for (const auto& [name, archive] : {std::pair{"A.BIN", plain}, {"A.EXE", STUB + plain}}) {
            EXPECT_THAT(
                ListingOf(archive, name),
                AllOf(ContainsRegex("\n   5000 .{8} +" + packed + " +[0-9]+%  03/07/1995 09:05 big.txt\n"),
                      ContainsRegex("\n      3 .{8}       3   0%  03/07/1995 09:05 " + c.secondName),
                      HasSubstr(" 2 files\n"), AddsUpTo(archive)));
        }
        // A.BIN still holds the plain archive, as the stubbed copy went to A.EXE. Abuse makes six
        // ShowContents calls per byte, so leaving out the 600-byte stub saves 3600.
        Abuse("A.BIN");
    }
}

TEST_F(ArchiveTest, AZipListingInFull) {
    // -X leaves out extra fields and -0 stores the data, which fixes the sizes. With a 10-letter
    // name the overhead is 30 + 10 for the local header, 46 + 10 for the directory entry and 22
    // for the end record: 118, and 3 bytes of data make 121.
    Tool("zip -q -X -0 a.zip sub/hi.txt");
    EXPECT_EQ(TrimLeading(Listing("A.ZIP")), PadRight("Contents of C:\\A.ZIP", ' ', 50) + R"(

Length   Method   Size   Ratio    Date    Time        Name
------- -------- -------  ---  ---------- ----- ----------------
      3 Stored         3   0%  03/07/1995 09:05 sub/hi.txt
-------          -------  ---                   ----------------
      3                3   0%                   1 file

Archive headers / misc. overhead:      118 bytes.
Size of final archive file:            121 bytes.

Created with Unix ZIP v3.0.  Unpack with PKUNZIP v1.0 or later.
)");
    EXPECT_THAT(pc.Screens(), Showed("Contents of ZIP-format archive"));
    EXPECT_EQ(Description("A.ZIP"), "A.ZIP is a ZIP archive file|(Extract with PKUNZIP v1.0)");

    const std::string zip = pc.Read("c/a.zip");
    // The extra byte \7 separates the program from the first entry. The archive is still found,
    // and the code is still reported as 600 bytes, not 601.
    EXPECT_THAT(
        ListingOf(STUB + '\7' + zip, "A.EXE"),
        AllOf(HasSubstr("Self-Extract/Install code:             600 bytes."), HasSubstr("Self-unpacking.")));
    EXPECT_EQ(Description("A.EXE"), "A.EXE is a self-extracting ZIP archive file|(PKZIP v1.0 format)");
    EXPECT_THAT(ListingOf(zip + "junk"), HasSubstr("hi.txt\n\nBad entry in ZIP archive.\n\n---"));
    EXPECT_THAT(ListingOf(zip + Field("\xA0\x16\2", 5)), HasSubstr("Bad entry"));
}

TEST_F(ArchiveTest, ACutZipEndsInABadEntryAndNamesNoMaker) {
    Tool("zip -q -X -0 a.zip big.txt");
    const std::string zip = pc.Read("c/a.zip");
    const size_t directory = zip.find("PK\1\2");
    // The local header takes 30 + 7 bytes and the data 5000, so 2000 cuts into the data and
    // directory + 20 = 5057 cuts into the 46-byte directory entry. Without a whole directory entry
    // no maker is named.
    for (const size_t size : {size_t{2000}, directory + 20}) {
        SCOPED_TRACE(size);
        const std::string cut = zip.substr(0, size);
        EXPECT_THAT(ListingOf(cut),
                    AllOf(HasSubstr("big.txt\n\nBad entry in ZIP archive.\n"),
                          HasSubstr("archive file:        " + RightAligned(cut.size(), 7) + " bytes."),
                          Not(HasSubstr("Created with")), HasSubstr("Unpack with PKUNZIP v1.0 or later.")));
    }
    EXPECT_THAT(ListingOf(zip), AllOf(HasSubstr("Created with Unix ZIP v3.0."), AddsUpTo(zip)));
}

TEST_F(ArchiveTest, AUtf8NameReadsTheSameWithOrWithoutTheFlag) {
    Tool("echo hi >caf\u00e9.txt && zip -q a.zip caf\u00e9.txt");
    const std::string zip = pc.Read("c/a.zip");
    // The flags are bytes 6 and 7, and bit 11, which marks UTF-8, is bit 3 of byte 7. If the
    // archiver had set it, both rounds would test the same thing.
    ASSERT_EQ(zip[7] & 8, 0) << "the archiver set the UTF-8 flag";
    std::string flagged = zip;
    flagged[7] = 8;
    for (const std::string& archive : {zip, flagged}) {
        // \x82 is é in code page 437, so the two UTF-8 bytes become one character.
        EXPECT_THAT(ListingOf(archive), HasSubstr(" caf\x82.txt\n"));
    }
    // A lone \x82 is not valid UTF-8, so this name has to stay as it is. The 20 NULs bring the
    // name length to offset 26 of the local header.
    const std::string codePage =
        "PK\3\4" + Number(10, 2) + Field("", 20) + Number(8, 2) + Number(0, 2) + "CAF\x82.TXT";
    EXPECT_THAT(ListingOf(codePage), HasSubstr(" CAF\x82.TXT\n"));
}

TEST_F(ArchiveTest, FilesThatOnlyBeginLikeAnArcAreNone) {
    // A video's first header, and a compiled terminal description whose names read as a file name.
    const std::string video =
        std::string("\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01\x42\xF7\x81\x01\x42\xF2\x81\x04") +
        "\x42\xF3\x81\x08\x42\x82\x84webm\x42\x87\x81\x04\x42\x85\x81\x02" + std::string(5000, '\x55');
    // tic files its result under the first letter of the name, hence v/vt52. Compiled terminal
    // descriptions begin with \x1A, as ARC entries do.
    Tool(
        "printf 'vt52|dec vt52 with a name long enough,\\n\\tcols#80, lines#24, bel=^G,\\n' >t.src && "
        "tic -o . t.src");
    for (const std::string& contents : {video, pc.Read("c/v/vt52")}) {
        pc.Write("c/a.bin", contents);
        EXPECT_EQ(Description("A.BIN"), "");
        EXPECT_FALSE(View("A.BIN"));
    }
}

TEST_F(ArchiveTest, KeysAtAPageBreakAndAtTheEnd) {
    // Twenty files are enough to carry the listing on to a second page.
    for (int i = 10; i < 30; ++i) pc.Write("c/many/f" + IntToStr(i));
    Tool("zip -q a.zip many/*");
    struct Case {
        const char* script;
        bool taken, binary;
    };
    // F6 at the page break drops the listing without asking for binary; after the last page it
    // sets ViewAsBinaryRequest. In the last case Esc gives up the printing that F5 began, and the
    // listing goes on.
    const Case cases[] = {{"<Esc>", true, false},
                          {"<F6>", false, false},
                          {"<PgDn><Enter>", true, false},
                          {"<Enter><F6>", false, true},
                          {"<F5><Esc><Enter> ", true, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(View("A.ZIP", c.script), c.taken) << c.script;
        EXPECT_EQ(ViewAsBinaryRequest, c.binary) << c.script;
    }
    EXPECT_THAT(pc.Screen(), AllOf(Shows("ZIP-format archive  -  Page 2"), Shows("many/f29")));
    EXPECT_FALSE(pc.Exists("home/lpt1.prn"));

    pc.Write("c/a.exe", STUB + pc.Read("c/a.zip"));
    // Since F6 at the break leaves the file untaken, a self-extracting archive goes on to be
    // described as a program.
    View("A.EXE", "<F6>");
    EXPECT_THAT(pc.Screen(), Shows("A.EXE is a DOS executable program file"));
}

TEST_F(ArchiveTest, TotalsDoNotWrap) {
    // Twice 4,000,000,000 is 8,000,000,000; kept in 32 bits the sum would come out as
    // 3,705,032,704.
    const std::string entry =
        "\x1A\x0A" + Field("A", 13) + Number(0, 4) + DATE + TIME + "cc" + Number(4'000'000'000, 4);
    EXPECT_THAT(ListingOf(entry + entry + Field("\x1A", 2)),
                AllOf(HasSubstr("4000000000 Crushed        0 100%"), HasSubstr("\n8000000000 ")));
    EXPECT_THAT(pc.Screens(), Showed("Contents of PAK-format archive"));
    EXPECT_EQ(Description("A.BIN"), "A.BIN is an ARC archive file");
}

TEST_F(ArchiveTest, AZooNameGivesWayOnlyToALongName) {
    const std::string tag = "\xDC\xA7\xC4\xFD";
    const auto entry = [&](const std::string& longName, const std::string& directory) {
        // The variable part starts with the lengths of the long name and the directory, then the
        // two texts themselves.
        const std::string variable = Number(longName.size(), 1) + Number(directory.size(), 1) + longName +
                                     directory + Field("\1\2\3", 8);
        return tag + "\2\1" + Field("", 8) + DATE + TIME + "cc" + Number(10, 4) + Number(4, 4) +
               Field("", 10) + Field("SHORT.TXT", 13) + Number(variable.size(), 2) + "zcc" + variable +
               Field("@)#(", 5) + "data";
    };
    // The opening header is 20 + 4 + 18 = 42 bytes, and the 42 stored in it is where the first
    // entry stands. The second entry has a directory but no long name, so it keeps SHORT.TXT. Four
    // zero bytes before the third entry form a gap that the listing must cross and still count in
    // the total.
    const std::string archive = Field("ZOO 2.10 Archive.", 20) + tag + Field(Number(42, 4), 18) +
                                entry("", "") + entry("", Field("dir", 4)) + Number(0, 4) +
                                entry(Field("a long name", 12), "") + tag + Field("\2", 50) + "\xFC\x83";
    const std::string line = "     10 Compress       4  60%  03/07/1995 09:05 ";
    EXPECT_THAT(ListingOf(archive),
                AllOf(HasSubstr(line + "SHORT.TXT\n" + line + "SHORT.TXT\n" + line + "a long name\n"),
                      HasSubstr("Created with ZOO v2.10."), AddsUpTo(archive)));
    EXPECT_EQ(Description("A.BIN"), "A.BIN is a ZOO archive file|(Extract with ZOO v2.10)");
    Abuse("A.BIN");
}

// Below format 3 the header is just 8 bytes. Formats 3 and 4 take 333, and from format 5 on the
// longer tail makes it 493. The version 1.5 is filled in only along with a product.
std::string CorvsetHeader(int format, int files, const std::string& maker, const std::string& product = "") {
    const std::string start = "CRVL" + Number(format, 2) + Number(files, 2);
    if (format < 3) return start;
    return start + Field(maker, 11) + Field(product.empty() ? "" : "1.5", 11) + Field(product, 40) +
           Field("Keeps books", 60) + Field("\\BOOKS", 16) + Field("OLD", 9) + Field("NEW", 27) +
           Field("", 39) + Field("Corvella", 72) + Number(3, 4) + Field("", format >= 5 ? 196 : 36);
}

TEST_F(ArchiveTest, ListsInstallerArchives) {
    const std::string start = Field("READ.ME", 20) + Number(4, 4) + Number(3, 4) + Number(2, 2);
    // The packed size, 4, comes before the length, 3, and must match the 4 bytes of data, or the
    // next entry would be looked for in the wrong place. Time precedes date here, unlike in the
    // ARC and ZOO entries above.
    const std::string entry =
        start + TIME + DATE + "xx" + Field("A", 14) + Field("B", 19) + Field("C", 23) + "data";
    const std::string archive = CorvsetHeader(6, 2, "6.10", "Books") + entry + entry;
    EXPECT_THAT(
        ListingOf(archive),
        AllOf(HasSubstr("\nProduct:     Books version 1.5\n"
                        "             Keeps books\n"
                        "Install dir: \\BOOKS\n"
                        "Run command: NEW\n"
                        "Copyright:    Corvella\n\nLength"),
              HasSubstr("      3 LZH            4 -32%  03/07/1995 09:05 A\\B\\CREAD.ME"),
              HasSubstr("\nCreated with CORVSET v6.10.\n"), AddsUpTo(archive), Not(HasSubstr("part 1"))));
    Abuse("A.BIN");

    // Two bytes short, the last file's data runs past the end. That is read as a part of a larger
    // set, not as a bad entry.
    const std::string part = archive.substr(0, archive.size() - 2);
    EXPECT_THAT(ListingOf(part), AllOf(HasSubstr("[This was part 1 of a 3-part archive.]"), AddsUpTo(part)));
    // In format 2 the entries are 30 bytes each and stand together, with the data of both files
    // after them.
    const std::string oldest = CorvsetHeader(2, 2, "") + start + start + "datadata";
    EXPECT_THAT(ListingOf(oldest), AllOf(HasSubstr("\nCORVSET v2.00 file format.\n"), AddsUpTo(oldest)));
}

TEST_F(ArchiveTest, DescribesInstallerArchives) {
    // The file format is mentioned when it differs from the maker's version or no maker is
    // recorded; a product name takes the place of both.
    const std::pair<std::string, std::string> cases[] = {
        {CorvsetHeader(3, 0, "3.50"), "Created with CORVSET v3.50"},
        {CorvsetHeader(3, 0, "4.00"), "Created with CORVSET v4.00 in CORVSET v3.00 file format "},
        {CorvsetHeader(2, 0, ""), "In CORVSET v2.00 file format "},
        {CorvsetHeader(4, 0, "4.00", "Books"), "Books v1.5"},
    };
    for (const auto& [header, details] : cases) {
        pc.Write("c/a.exe", STUB + header);
        EXPECT_EQ(Description("A.EXE"), "A.EXE is a CORVSET self-installing archive file|" + details);
    }
}

}  // namespace
}  // namespace tests
