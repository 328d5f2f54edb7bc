/*
 * Drives the compress and decompress commands with keys from the file panel and compares the files
 * they leave on disk. Most tests make a round trip: compress, take the source away, decompress,
 * compare. The rest pin down the coded bytes, the choice of the target's name, and what happens to
 * existing files when a command is refused, stopped or fails.
 */
#include "lintel/ui/text.h"
#include "tests/support/bytes.h"
#include "tests/support/sample_texts.h"
#include "tests/support/test_pc.h"

namespace tests {
namespace {

using namespace std::string_literals;
using CompressCommandTest = PcTest;

TEST_F(CompressCommandTest, MarkedTextsComeBackByteForByte) {
    const std::string names[] = {"a.txt", "b", "c.ctx"};
    for (unsigned i = 0; i < std::size(names); ++i) {
        // NULs are replaced because trailing ones are dropped as padding and could not come back.
        pc.Write("c/" + names[i], "Text\r\n" + lintel::ReplaceChar(AwkwardText(i, 200), '\0', '\2'));
    }
    pc.Run("+<Ctrl-C><Ctrl-Z>-");
    // A source already named .ctx gets .ct2, so it is not its own target.
    EXPECT_THAT(pc.Names("c"), ElementsAre("a.ctx", "a.txt", "b", "b.ctx", "c.ct2", "c.ctx"));

    // Moving the originals away makes the command write new files, and keeps copies to compare
    // with.
    for (const std::string& name : names) std::filesystem::rename(pc.Host("c/" + name), pc.Host("d/" + name));
    pc.Run("+<Ctrl-D><Enter><Click Ctrl-Z>-");
    for (const std::string& name : names) EXPECT_EQ(pc.Read("c/" + name), pc.Read("d/" + name)) << name;
}

// A long line is coded piece by piece as the reader wraps it. The last 5 characters of a continuation wait
// for the next piece; so do those of a line's first piece in the editor, but not in the command.
TEST_F(CompressCommandTest, TheCommandAndTheEditorCodeALongLinePieceByPiece) {
    // The blank lines are empty dictionary entries: end is entry 0, coded 00, and ab is entry 30,
    // coded 80.
    pc.Write("home/lintel.dat", "$COMPDATA\r\nend\r\n" + std::string(29, '\n') + "ab\n");
    const std::string header =
        "\003CT001A.TXT\0end\0"s + std::string(29, '\0') + "ab" + std::string(252, '\0');
    struct Case {
        std::string text, command, editor;
    };
    // A run is FF, its length plus 30, and the character: 6E is 110, so 80 times a. The first
    // piece has 80 characters and the next 79, which is why the 15 letters c split into 9 (27) and
    // 6 (24).
    const std::string threeRuns = FromHex("FF 6E 61 FF 64 62 FF 27 63 FF 24 63 0D");
    // In the third case the first piece ends between a and b. The command codes the two letters
    // separately, while the editor holds the a back and finds ab, code 80.
    const Case cases[] = {
        {std::string(200, 'x'), FromHex("FF 6E 78 FF 6D 78 FF 47 78 0D"),
         FromHex("FF 6E 78 FF 6D 78 FF 47 78 0D")},
        {std::string(150, ' ') + "end", FromHex("FF 6D 20 FF 65 20 00 0D"),
         FromHex("FF 6D 20 FF 65 20 00 0D")},
        {std::string(79, 'x') + "abyyy", FromHex("FF 6D 78 61 62 79 79 79 0D"),
         FromHex("FF 6D 78 80 79 79 79 0D")},
        {std::string(80, 'a') + std::string(70, 'b') + std::string(15, 'c'), threeRuns, threeRuns},
        {"hello\r\nend", "hello\r\0\r"s, "hello\r\0\r"s},
        {"", "\r", "\r"},
    };
    const std::vector<std::string> panel = pc.launch.arguments;
    for (const auto& [text, command, editor] : cases) {
        pc.Write("c/a.txt", text);
        // The editor's round replaces the arguments, so the panel's are put back each time.
        pc.launch.arguments = panel;
        pc.Run("<End><Ctrl-C><Enter>");
        EXPECT_EQ(pc.Read("c/a.ctx"), header + command) << text;
        // Removed so that the editor's result is not mistaken for the command's.
        std::filesystem::remove(pc.Host("c/a.ctx"));

        pc.launch.arguments = {"C:\\A.TXT", "/EDIT", "/EXIT"};
        pc.Run("<Alt-A>C:\\A.CTX<Enter><Esc>");
        EXPECT_EQ(pc.Read("c/a.ctx"), header + editor) << text;
        std::filesystem::remove(pc.Host("c/a.ctx"));
    }
}

TEST_F(CompressCommandTest, Utf8StaysWholeAndPaddingIsLeftOut) {
    const std::string text = std::string(5000, 'x') + " kočka";
    pc.Write("c/z.txt", text + std::string(40000, '\0'));
    pc.Run("<End><Ctrl-C><Enter>");
    std::filesystem::remove(pc.Host("c/z.txt"));
    pc.Run("<End><Ctrl-D><Enter>");
    // The 40000 NULs are gone, and the last line gains a line end it did not have. Comparing
    // inside EXPECT_TRUE keeps the long texts out of a failure message.
    EXPECT_TRUE(pc.Read("c/z.txt") == text + "\r\n");
}

// The header holds a DOS name, so a long name comes back as its alias, and the help says which.
TEST_F(CompressCommandTest, ALongNameComesBackAsTheAliasThatTheHelpNames) {
    pc.Write("c/Report for May.txt", "May\r\n");
    pc.Run("<End><Ctrl-C><Enter>");
    std::filesystem::remove(pc.Host("c/Report for May.txt"));
    pc.Run("<End><Ctrl-D><Enter>");
    EXPECT_THAT(pc.Names("c"), ::testing::UnorderedElementsAre("repo~jmq.ctx", "repo~jmq.txt"));
    EXPECT_EQ(pc.Read("c/repo~jmq.txt"), "May\r\n");
    for (const char* text : {"home/lintel.hlp", "home/lintel.doc"}) {
        EXPECT_THAT(pc.Read(text), HasSubstr("comes back as REPO~JMQ.TXT.")) << text;
    }
}

TEST_F(CompressCommandTest, ATitleNamesOnlyAFileBesideTheSource) {
    // Directories in a stored title are cut off. Where no usable name is left, or the title names
    // the compressed file itself, the name comes from the source: z.ctx gives z.txt.
    const std::pair<const char*, const char*> cases[] = {{"D:\\SUB\\notes.txt", "notes.txt"},
                                                         {"../../up.txt", "up.txt"},
                                                         {"..", "z.txt"},
                                                         {".profile", "z.txt"},
                                                         {"", "z.txt"},
                                                         {"Z.CTX", "z.txt"}};
    for (const auto& [title, name] : cases) {
        pc.Write("c/z.ctx", CompressedFile(title, "text\r"));
        pc.Run("<End><Ctrl-D><Enter>");
        EXPECT_THAT(pc.Names("c"), ::testing::UnorderedElementsAre("z.ctx", name));
        EXPECT_EQ(pc.Read(std::string("c/") + name), "text\r\n");
        std::filesystem::remove(pc.Host("c") / name);
    }
}

TEST_F(CompressCommandTest, NeitherTheSourceNorAnOlderTargetIsHarmed) {
    pc.Write("c/z.txt", NumberedLines(50));
    pc.Write("c/z.ctx", "old");
    // The link gives the source a second path, so comparing names would not notice that both are
    // one file.
    pc.Link("d/same", "../c/z.txt");
    pc.Run("<End><Ctrl-C>d:\\same<Enter>");
    EXPECT_THAT(pc.Screen(), Shows("onto itself"));

    // Three ways to leave the target alone: answering n, pressing Esc during the work, and, below,
    // a failing write. The list of names also shows that no partial file stays behind.
    pc.Run("<End><Ctrl-C><Enter>n<Ctrl-C><Enter>y<Busy 20><Esc>");
    pc.Fail(host::FileCall::Write, "/c/");
    pc.Run("<End><Ctrl-C><Enter>y");
    EXPECT_THAT(pc.Screen(), Shows("Error writing destination file."));
    EXPECT_THAT(pc.Names("c"), ElementsAre("z.ctx", "z.txt"));
    EXPECT_EQ(pc.Read("c/z.ctx") + pc.Read("c/z.txt"), "old" + NumberedLines(50));
}

TEST_F(CompressCommandTest, APrivateFileStaysPrivateBothWays) {
    pc.Write("c/p.txt", "private\r\n");
    std::filesystem::permissions(pc.Host("c/p.txt"), std::filesystem::perms(0600));
    pc.Run("<End><Ctrl-C><Enter>");
    // With the source opened up to 644, the 600 of p.txt afterwards shows that an overwritten file
    // keeps its own mode.
    std::filesystem::permissions(pc.Host("c/p.ctx"), std::filesystem::perms(0644));
    pc.Run("<End><Up><Ctrl-D><Enter>y");
    EXPECT_THAT(pc.Screens(), Showed("Overwrite"));
    EXPECT_EQ(Shell("stat -c %a " + pc.Host("c/p.ctx").native() + " " + pc.Host("c/p.txt").native()),
              "644\n600\n");
    // With no target left, the new file has to take its mode from the source.
    std::filesystem::remove(pc.Host("c/p.ctx"));
    pc.Run("<End><Ctrl-C><Enter>");
    EXPECT_EQ(Shell("stat -c %a " + pc.Host("c/p.ctx").native()), "600\n");
}

TEST_F(CompressCommandTest, TwoFilesOfOneStemDoNotEndInOne) {
    pc.Write("c/b.c", "c\r\n");
    pc.Write("c/b.h", "h\r\n");
    // Both sources map to b.ctx. The second one fails and stays marked, and b.ctx is not written
    // over.
    pc.Run("+<Ctrl-C><Ctrl-Z>!");
    EXPECT_THAT(pc.Screens(), Showed("Error writing destination file."));
    EXPECT_THAT(pc.Screen(), Shows("√ B.H"));
    EXPECT_THAT(pc.Names("c"), ElementsAre("b.c", "b.ctx", "b.h"));
}

TEST_F(CompressCommandTest, TheWrongKindOfFileIsRefused) {
    // Two of these texts have the offending byte only near their end, so looking at the first
    // block would not be enough.
    const std::tuple<std::string, const char*, const char*> cases[] = {
        {std::string(200, '\1'), "<Ctrl-C>", "Not a text file; unable to compress."},
        {"U\0T\0F\0"s, "<Ctrl-C>", "Not a text file"},
        {"one\x01two\n", "<Ctrl-C>", "Not a text file"},
        {NumberedLines(9000) + '\x0E', "<Ctrl-C>", "Not a text file"},
        {"caf\x82 " + std::string(5000, 'a') + "\x8A\r\n", "<Ctrl-C>", "Not a text file"},
        {CompressedFile("A", "a\r"), "<Ctrl-C>", "File is already compressed."},
        {"plain", "<Ctrl-D>", "Not a Corvella compressed file; unable to decompress."}};
    for (const auto& [contents, key, message] : cases) {
        pc.Write("c/z", contents);
        pc.Run("<End>", key);
        EXPECT_THAT(pc.Screen(), Shows(message));
    }
}

}  // namespace
}  // namespace tests
