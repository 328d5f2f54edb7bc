/*
 * Drives the program in a simulated PC and checks what it says about files and directories. Most
 * tests write files under c/, move the bar with keys, press `*` and look at the resulting screens.
 * The last one calls ReadVtxInfo directly inside pc.Call and compares the fields it parsed.
 */
#include "lintel/viewers/vtx.h"
#include "tests/support/test_pc.h"

namespace tests {
namespace {

using namespace lintel;
using namespace std::string_literals;
using ::testing::AllOf;
using DescribeTest = PcTest;

TEST_F(DescribeTest, FilesAreKnownByNameThenByContents) {
    // Special names are matched before extensions: IO.SYS has its own text, while A~1.SYS gets the
    // one for any .SYS file. Where the contents decide the first line, the extension can still add
    // the second, as for A.OLD.
    const std::tuple<const char*, std::string, const char*, const char*> cases[] = {
        {"autoexec.bat", "x", "AUTOEXEC.BAT is the batch file that is run", "when you boot your system."},
        {"setup.bat", "x", "SETUP.BAT is a batch file", ""},
        {"io.sys", "x", "IO.SYS is part of your DOS system.", "You need this in your root directory"},
        {"a~1.sys", "x", "A~1.SYS is a device driver or other system file", ""},
        {"notes.pas", "some text here", "NOTES.PAS is a text file", "Probably a Pascal program source"},
        {"a.old", "\xF0\xF1\xF2\xF3\xF4", "A.OLD is a binary file", "Probably a backup copy"},
        {"letter", "\xFFWPC\x06\0"s, "LETTER is a WordPerfect file", ""},
        {"a.ctx", "\003CT001A~B.TXT\0"s, "A.CTX is a Corvella compressed text file", "Name: A~B.TXT"},
        {"a.c", "", "A.C is an empty file", ""},
        {"a.vtx", "$DOC\nMap\n1\n2\n$EOC\n$ABOUT\nOf\n.\nhills", "VTX data file: Map 1.2", "Of hills"},
    };
    for (const auto& [name, contents, line1, line2] : cases) {
        pc.Write("c/"s + name, contents);
        pc.Run("<End>*");
        EXPECT_THAT(pc.Screen(), AllOf(Shows(line1), Shows(line2)));
        // The file has to go, or the next `<End>` could land on a leftover instead of the new
        // case.
        std::filesystem::remove(pc.Host("c/"s + name));
    }
}

TEST_F(DescribeTest, AnAliasIsKnownByItsRealExtension) {
    pc.Write("c/README.sysctl", "some text here");
    // Cut to three letters, these extensions would read SYS and COM, which is what the two
    // negative checks rule out.
    pc.Write("c/Makefile.common", "");
    pc.Run("<End>*");
    EXPECT_THAT(pc.Screen(), AllOf(Shows("is a text file"), Not(Shows("device driver"))));
    pc.Run("<End><Up>*");
    EXPECT_THAT(pc.Screen(), AllOf(Shows("is an empty file"), Not(Shows("runnable"))));
}

TEST_F(DescribeTest, DirectoriesAreCountedWithoutUpsettingTheMarks) {
    pc.Write("c/top/dir/sub/a", "123");
    pc.Link("c/top/link", "dir");
    pc.launch.directory = pc.Host("c/top");
    // The sizes on disk are 3 x 1024 and 3 x 2048, so space is counted in whole units and not as
    // the 3 bytes of content.
    const char* counts = "1 files, 3 bytes (3072 on floppy, 6144 on hard disk)";
    pc.Run("<Down>*");
    EXPECT_THAT(pc.Screen(), AllOf(Shows("DIR is a directory."), Shows(counts)));

    // The bar is now on the link, which gives the same counts as DIR. The first blank leaves the
    // description and the second marks the entry, which must still total 0 bytes.
    pc.Run("<End>*  ");
    EXPECT_THAT(pc.Screens(), Showed(counts));
    EXPECT_THAT(pc.Screen(), Shows("1 file marked, totalling 0 bytes."));

    pc.Run("* <Enter><Home>*");
    EXPECT_THAT(pc.Screens(), Showed(".. represents the parent directory:"));
    EXPECT_THAT(pc.Screen(), Shows("D: represents a different drive."));
}

TEST_F(DescribeTest, VtxRecords) {
    // Expected is title|version|about. The version joins the second and third $DOC lines with a
    // dot, so 1 alone gives "1.". The about text joins the first and third $ABOUT lines with a
    // blank, so a, b, c gives "a c" and x alone gives "x ". A lone dot stands for an empty line.
    // An empty $DOC gives way to a later one, but a file that starts with another record gives
    // none.
    const std::pair<const char*, const char*> cases[] = {
        {"$doc x\r\n\r\n; remark\r\n  a\\;b \r\n1 ; remark\r\n2\r\nmore\r\n$eoc\r\n", "a;b|1.2|"},
        {"$DOC\n.\n1\n$EOC\n$ABOUTPC\nx\n$EOC\n$DOC\nlater\n", "|1.|x "},
        {"$ABOUT\na\nb\nc\n$EOC\n$OTHER\n$DOC\n$EOC\n$DOC\nt", "t|.|a c"},
        {"$OTHER\n$EOC\n$DOC\nt\n", "none"},
        {"$ABOUT\na\n$EOC\n", "none"},
    };
    for (const auto& [contents, expected] : cases) {
        pc.Write("C:\\A", contents);
        std::optional<VtxInfo> info;
        pc.Call([&] { info = ReadVtxInfo("C:\\A"); });
        EXPECT_EQ(info ? info->title + '|' + info->version + '|' + info->about : "none", expected);
    }
}

}  // namespace
}  // namespace tests
