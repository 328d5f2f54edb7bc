/*
 * Runs the file panel on real host files with scripts of keys and mouse actions, and checks what
 * it shows and holds. Screen text and colours are read by row and column, counted from 1. The
 * list, cursor and marks are globals that keep their values after a run, so tests inspect them
 * directly. Functions passed between scripts change the files while the panel is open, which tells
 * what it remembers from what it reads again.
 */
#include <sys/xattr.h>

#include "lintel/shell/directory_list.h"
#include "lintel/shell/file_panel.h"
#include "lintel/ui/text.h"
#include "tests/support/diskette_fixture.h"

namespace tests {
namespace {

using namespace lintel;
namespace fs = std::filesystem;

// The panel starts in C:\WORK.
class PanelTest : public PcTest {
protected:
    PanelTest() {
        pc.MakeDirectory("C:\\WORK");
        pc.launch.directory = pc.Host("c/work");
    }

    // A name with a folder in it, such as sub/a, creates the folder as well.
    void Add(const std::string& name, size_t size = 0) { pc.Write("c/work/" + name, std::string(size, 'x')); }

    void AddMany(int count) {
        for (int i = 1; i <= count; ++i) Add("f" + RightAligned(i, 4, '0'));
    }

    // Gives the names in list order, as the last run left them, with one space between them.
    static std::string Listed() {
        std::string names;
        for (const auto& entry : DirEntries.slots) names += entry->name + ' ';
        return TrimTrailing(names);
    }

    // Both the cursor and the list count from 1, where the parent entry stands if there is one.
    static std::string AtCursor() { return DirEntries[CursorIndex].name; }
};

TEST_F(PanelTest, ShowsTheDirectory) {
    Add("sub/a", 1500);
    Add("huge.iso");
    // Setting the length gives a file beyond 32 bits without writing its contents. The size column
    // divides by 1024 and rounds down: 4882812.5 becomes 4882812K.
    fs::resize_file(pc.Host("c/work/huge.iso"), 5'000'000'000);
    fs::permissions(pc.Host("c/work/huge.iso"), fs::perms(0444));
    pc.SetTime("c/work/sub", {1994, 3, 7, 9, 5});
    pc.SetTime("c/work/huge.iso", {2044, 12, 31, 23, 59});

    pc.Run("+");

    const char* const expected[] = {
        " File      Directory      Run      Misc.      Settings                  F1 Help",
        "           Corvella Publishing                                     Lintel",
        "          ▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄",
        "          ▐[■]  C:\\WORK\\*.*                                      [No Vol ID]  ▌",
        "          ▐   ..          <Parent Directory>                               ┌▲┐▌",
        "          ▐ √ SUB         <DIR>      03/07/1994  09:05                     │▓│▌",
        "          ▐ √ HUGE.ISO     4882812K  12/31/2044  23:59  Readonly           │▓│▌",
    };
    for (int row = 1; row <= std::ssize(expected); ++row) EXPECT_EQ(pc.Row(row), expected[row - 1]);
    EXPECT_EQ(TrimLeading(pc.Row(24)), "2 files marked, totalling 5000001500 bytes.");
    // Each file is rounded up to whole clusters and each directory adds one. With 1024 bytes a
    // cluster: 5000000512 + 2048 + 1024 = 5000003584. With 2048: 5000001536 + 2048 + 2048 =
    // 5000005632.
    EXPECT_EQ(TrimLeading(pc.Row(25)), "5000003584 bytes needed on floppy, 5000005632 on hard disk.");
    EXPECT_THAT((std::vector{pc.Attribute(1, 2), pc.Attribute(4, 66), pc.Attribute(5, 12),
                             pc.Attribute(6, 12), pc.Attribute(15, 1), pc.Attribute(22, 15)}),
                ElementsAre(11, 0x4E, 95, 112, 9, 0x4B));

    pc.launch.arguments = {"/Q", "/M"};
    pc.Run();
    EXPECT_THAT((std::vector{pc.Attribute(1, 2), pc.Attribute(5, 12), pc.Attribute(6, 12)}),
                ElementsAre(15, 7, 112));
}

TEST_F(PanelTest, EveryRowShowsTheAttributesStoredBesideItsFile) {
    AddMany(39);
    Add("sub/a");
    for (const std::string name : {"f0001", "f0039", "sub"}) {
        // The value is hidden (2) plus system (4). The length of 3 leaves out the terminating
        // zero.
        ASSERT_EQ(setxattr(pc.Host("c/work/" + name).c_str(), "user.DOSATTRIB", "0x6", 3, 0), 0);
    }
    pc.Run();
    EXPECT_THAT(pc.Row(6), HasSubstr("SUB         <DIR>      ")) << "a hidden directory is listed";
    EXPECT_THAT(pc.Row(6), HasSubstr("Sys Hid"));
    EXPECT_THAT(pc.Row(7), HasSubstr("Sys Hid"));
    EXPECT_THAT(pc.Row(8), Not(HasSubstr("Hid")));

    // F0039 lies below the first window, so its row is drawn only after scrolling.
    pc.Run("<End>");
    EXPECT_THAT(pc.Row(lintel::ScreenRows - 4), HasSubstr("F0039"));
    EXPECT_THAT(pc.Row(lintel::ScreenRows - 4), HasSubstr("Sys Hid"));
}

// On a file system that ignores case, the name of a twin that has gone reaches the other.
TEST_F(PanelTest, TheRowOfATwinThatHasGoneShowsNotTheOther) {
    // These files push the twins out of the first window, so their rows are first drawn by End,
    // after one twin has gone.
    AddMany(39);
    Add("NOTES.TXT");
    Add("notes.txt");
    ASSERT_EQ(setxattr(pc.Host("c/work/notes.txt").c_str(), "user.DOSATTRIB", "0x2", 3, 0), 0);
    const std::string gone = pc.Host("c/work/NOTES.TXT"), other = pc.Host("c/work/notes.txt");
    std::string goneName;
    pc.Run(
        "",
        [&] {
            // The last entry but one. The twins cannot share a DOS name, so the alias given to
            // this one is kept for finding its row later.
            const DirEntry& listed = DirEntries[DirEntryCount() - 1];
            EXPECT_EQ(listed.hostName, "NOTES.TXT");
            goneName = listed.name;
            fs::remove(gone);
            // Imitates a file system that ignores case. Asking for the status of the lost name
            // finds a hard link to the other twin, with its hidden attribute, while a listing
            // removes the link first and so shows the truth. The hook returns Ok throughout: it
            // changes the disk but fails no call.
            host::InjectFileFaults([&](host::FileCall call, const std::string& path) {
                if (call == host::FileCall::List) fs::remove(gone);
                if (path == gone && call == host::FileCall::Status && !fs::exists(gone)) {
                    fs::create_hard_link(other, gone);
                }
                return dos::IoResult::Ok;
            });
        },
        "<End>");
    // The hook refers to local variables of this test, so it is removed before they go.
    pc.StopFailing();
    EXPECT_THAT(pc.Row(ScreenRows - 5), HasSubstr(goneName));
    EXPECT_THAT(pc.Row(ScreenRows - 5), Not(HasSubstr("Hid")));
    EXPECT_THAT(pc.Row(ScreenRows - 4), HasSubstr("Hid"));
}

// A row shows the file that the diskette held when it was listed, whatever has been put in the drive since.
using PanelDisketteTest = DisketteTest;

TEST_F(PanelDisketteTest, RowsKeepTheAttributesOfTheDisketteThatWasListed) {
    InsertDiskette();
    Tool("touch f && for i in $(seq -w 1 39); do mcopy f a:f$i; done && mattrib +h a:f39");
    Tool("cp a.img listed.img");
    // Another diskette with the same names, and none at all.
    const std::function<void()> changes[] = {[&] { Tool("mattrib -h +r a:f39"); }, [&] { Tool("rm a.img"); }};
    for (const auto& change : changes) {
        // Starts each round from the diskette with the hidden F39, since the previous change
        // altered or removed the image.
        Tool("cp listed.img a.img");
        pc.launch.arguments = {"/Q", "a:\\"};
        // The change comes after the listing but before End brings the row of F39 into view.
        // Reading attributes while drawing would show Readonly in the first round and find no
        // diskette in the second.
        pc.Run("", change, "<End>");
        EXPECT_THAT(pc.Row(lintel::ScreenRows - 4), HasSubstr("F39"));
        EXPECT_THAT(pc.Row(lintel::ScreenRows - 4), HasSubstr("Hid"));
        EXPECT_THAT(pc.Row(lintel::ScreenRows - 4), Not(HasSubstr("Readonly")));
    }
}

TEST_F(PanelTest, KeysAndMouseMoveCursorWindowAndThumb) {
    // With the parent entry the list has 40 entries. The window shows 17 of them, in rows 5 to 21,
    // so End gives a top of 40 - 16 = 24.
    AddMany(39);
    struct Case {
        const char* script;
        int cursor, top, thumb, beeps;
    };
    // A page moves cursor and top by 17: the click on row 9 selects entry 5, and the one below the
    // thumb leads to 22 with top 18. A dragged thumb follows the row even when the mouse leaves
    // its column. After two pages down the top is 35, so row 20 lies past the last entry and a
    // click there beeps.
    const Case cases[] = {
        {"<Up><PgUp>", 1, 1, 6, 2},
        {"<Down*17>", 18, 2, 10, 0},
        {"<PgDn>", 18, 18, 15, 0},
        {"<End><PgDn><Right>", 40, 24, 20, 2},
        {"<End><PgUp>", 23, 7, 11, 0},
        {"<Click 9,30><Click 10,77>", 22, 18, 15, 0},
        {"<Press 21,77><Wait 110><Release>", 6, 1, 6, 0},
        {"<Press 6,77><Move 12,77><Move 20,70><Release>", 24, 24, 20, 0},
        {"<PgDn><PgDn><Click 20,30><Click 2,2>", 35, 35, 20, 2},
    };
    for (const Case& c : cases) {
        pc.Run(c.script);
        EXPECT_EQ(std::tuple(CursorIndex, TopIndex, ThumbRow, pc.Beeps()),
                  std::tuple(c.cursor, c.top, c.thumb, c.beeps))
            << c.script;
    }
}

TEST_F(PanelTest, TypingFindsNames) {
    for (const char* name : {"a.txt", "notes", "read.me", "report.txt", "rx"}) Add(name);
    // The text is sought anywhere in the name, and a backslash goes to the next match, starting
    // over after the last. With rep there is no other match, so the cursor stays and it beeps.
    // Moving the cursor begins a new search, and a letter that matches nothing, as in rq, is
    // refused with a beep.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"re", "READ.ME", 0},       {"re\\", "REPORT.TXT", 0},   {"re\\\\", "READ.ME", 0},
        {"rep\\", "REPORT.TXT", 1}, {".txt\\", "REPORT.TXT", 0}, {"re<Backspace>x", "RX", 0},
        {"re<Down>n", "NOTES", 0},  {"rq", "READ.ME", 1},
    };
    for (const auto& [script, name, beeps] : cases) {
        pc.Run(script);
        EXPECT_EQ(std::pair(AtCursor(), pc.Beeps()), std::pair(std::string(name), beeps)) << script;
    }
    // READ.ME starts in column 15 of row 8, so the matched .M is in columns 19 and 20 and has its
    // own colour within the cursor bar.
    pc.Run(".m");
    EXPECT_THAT(
        (std::vector{pc.Attribute(8, 18), pc.Attribute(8, 19), pc.Attribute(8, 20), pc.Attribute(8, 21)}),
        ElementsAre(95, 0x4E, 0x4E, 95));
}

TEST_F(PanelTest, SortsEveryWayWithTheParentFirst) {
    Add("ch10.bat", 1);
    Add("ch2.txt", 3);
    Add("index", 2);
    Add("a.com", 2);
    Add("!dir/x");
    // Counted from 1980, 2044 is year 64, which sets the top bit of a packed DOS date, while 2043
    // does not. A signed comparison would put INDEX before the older files.
    pc.SetTime("c/work/index", {2044, 1, 1});
    pc.SetTime("c/work/a.com", {2043, 1, 1});
    pc.SetTime("c/work/ch2.txt", {1990, 1, 1});
    pc.SetTime("c/work/ch10.bat", {1991, 1, 1});
    const std::pair<const char*, const char*> cases[] = {
        {"<F6>xn", "A.COM CH10.BAT CH2.TXT INDEX"}, {"<F6>e", "INDEX CH10.BAT A.COM CH2.TXT"},
        {"<F6>s", "CH2.TXT A.COM INDEX CH10.BAT"},  {"<F6><Click 13,43>", "CH2.TXT CH10.BAT A.COM INDEX"},
        {"<F6>#", "A.COM INDEX CH2.TXT CH10.BAT"},  {"<F6>s<F6>u", "A.COM CH10.BAT CH2.TXT INDEX"},
    };
    for (const auto& [script, order] : cases) {
        // The cursor is put on CH2.TXT first, and has to stay on that file wherever the sort moves
        // it.
        pc.Run("ch2", script);
        EXPECT_EQ(Listed(), std::string(".. !DIR ") + order) << script;
        EXPECT_EQ(AtCursor(), "CH2.TXT");
    }
}

TEST_F(PanelTest, AliasesAreSortedAndNamedByTheirHostNames) {
    // Added in descending order, so that the order of creation cannot pass for the sorted one.
    for (int day = 12; day >= 1; --day) Add("holiday 2024 day " + RightAligned(day, 2, '0') + ".jpeg");
    Add("CHANGELOG.md");
    Add("b.txt");
    Add("ch2.txt");
    Add("ch10.txt");
    pc.Run("<Down><Down><Down>");
    std::string order;
    for (const auto& entry : DirEntries.slots) order += entry->hostName + '|';
    EXPECT_EQ(
        order,
        "|b.txt|ch10.txt|ch2.txt|CHANGELOG.md|holiday 2024 day 01.jpeg|holiday 2024 day 02.jpeg|"
        "holiday 2024 day 03.jpeg|holiday 2024 day 04.jpeg|holiday 2024 day 05.jpeg|holiday 2024 day "
        "06.jpeg|holiday 2024 day 07.jpeg|holiday 2024 day 08.jpeg|holiday 2024 day 09.jpeg|holiday 2024 "
        "day 10.jpeg|holiday 2024 day 11.jpeg|holiday 2024 day 12.jpeg|");
    EXPECT_EQ(pc.Row(ScreenRows - 2, 12, 2), "▄▄") << "an own name shows nothing";

    pc.Run("<Down><Down><Down><Down><Down>");
    EXPECT_EQ(pc.Row(ScreenRows - 2, 13, 24), "holiday 2024 day 01.jpeg");
    pc.Run("<F6>#<Down><Down><Down><Down><Down><Down>");
    EXPECT_EQ(pc.Row(ScreenRows - 2, 13, 24), "holiday 2024 day 02.jpeg");

    pc.terminalRows = 24;
    // Space marks day 01 and moves down, and Down goes one further. The bottom line must name the
    // file that the question is about, not the one under the cursor.
    pc.Run(
        "<Down><Down><Down><Down><Down><Space><Down><Del>",
        [&] {
            EXPECT_THAT(pc.Screen(), Shows("Delete HOLI~"));
            EXPECT_EQ(pc.Row(ScreenRows - 2, 13, 24), "holiday 2024 day 01.jpeg");
        },
        "n");
    EXPECT_TRUE(pc.Exists("c/work/holiday 2024 day 01.jpeg"));

    fs::permissions(pc.Host("c/work/holiday 2024 day 03.jpeg"), fs::perms(0444));
    pc.Run(
        "<Down><Down><Down><Down><Down><Down><Down><Del>y",
        [&] {
            EXPECT_THAT(pc.Screen(), Shows("is read-only or a system file."));
            EXPECT_EQ(pc.Row(ScreenRows - 2, 13, 24), "holiday 2024 day 03.jpeg");
        },
        "a");
}

TEST_F(PanelTest, NumbersOfAnyLengthSortByTheirValue) {
    // The two longest numbers do not fit in 64 bits, so they have to be compared as digits.
    // Leading zeros do not count, which puts 0008 after 7, and a name without a number comes
    // first.
    for (const char* name : {"id100000000000000000000.log", "id99999999999999999999.log", "id0008.log",
                             "id7.log", "id000.log", "notes.txt"}) {
        Add(name);
    }
    pc.Run("<F6>#");
    std::string order;
    for (const auto& entry : DirEntries.slots) order += entry->hostName + '|';
    EXPECT_EQ(
        order,
        "|notes.txt|id000.log|id7.log|id0008.log|id99999999999999999999.log|id100000000000000000000.log|");
}

TEST_F(PanelTest, EqualEntriesEndWhereThePartitionPutsThem) {
    Add("a", 1);
    Add("b", 1);
    Add("c", 1);
    Add("d", 2);
    pc.Run("<F6>s");
    // The order of the equal entries A, C, B belongs to the expected result. A stable sort would
    // give D A B C.
    EXPECT_EQ(Listed(), ".. D A C B");
}

TEST_F(PanelTest, ARefreshOfAFullListKeepsItsMarks) {
    // With the parent entry this makes exactly 2000, the most the list takes without a warning.
    AddMany(1999);
    pc.Run(
        "+",
        [&] {
            fs::remove(pc.Host("c/work/f0001"));
            Add("new");
        },
        "<End><F6>u");
    EXPECT_THAT(pc.Screens(), Not(Showed("over 2000")));
    // One file went and one came, so the count is still 2000. Of 1999 marks, the one on the
    // removed file is lost and the new file has none, which leaves 1998.
    EXPECT_EQ(std::tuple(DirEntryCount(), MarkedFileCount, AtCursor()), std::tuple(2000, 1998, "F1999"));

    Add("more");
    pc.Run();
    EXPECT_THAT(pc.Screen(), Shows("Directory has over 2000 entries."));
}

TEST_F(PanelTest, MarksCountTreesButNeverFollowALink) {
    Add("sub/deep/a", 100);
    pc.Link("c/work/sub/loop", "..");
    pc.Link("c/work/up", "..");
    pc.MakeDirectory("c/work/empty");
    // Entries are the parent, EMPTY, SUB and UP. Each directory takes 1024 bytes and a link counts
    // as a file of no size. SUB therefore has 2 files and 3 * 1024 = 3072 bytes. Toggling with
    // only UP marked gives EMPTY and SUB, 4096. Following a link would lead back into the same
    // tree.
    const std::tuple<const char*, int, int, int> cases[] = {{"  ", 0, 1024, 3},
                                                            {"<MiddleClick 7,30>", 2, 3072, 3},
                                                            {"<End><MiddleClick 2,2>", 1, 0, 4},
                                                            {"<End> ~", 2, 4096, 4},
                                                            {"+-", 0, 0, 1}};
    for (const auto& [script, files, floppy, cursor] : cases) {
        pc.Run(script);
        EXPECT_EQ(std::tuple(MarkedFileCount, MarkedBytesFloppy, CursorIndex),
                  std::tuple(files, floppy, cursor))
            << script;
    }
}

TEST_F(PanelTest, WalksDirectoriesAndDrives) {
    pc.Write("D:\\DOCS\\A.TXT");
    pc.Run("<Enter>");
    EXPECT_EQ(Listed(), "D: E: WORK");
    EXPECT_EQ(AtCursor(), "WORK");

    // D: is the first entry in the root of C:, and opening it returns to DOCS, where that drive
    // was left.
    pc.Run("<F10>d:\\docs<Enter><F10>c<Enter><Enter><Home><Enter>");
    EXPECT_EQ(Listed(), ".. A.TXT");

    pc.Run("<F10>q<Enter> <F10>none<Enter>");
    EXPECT_THAT(pc.Screens(), Showed("Unable to access drive Q."));
    EXPECT_THAT(pc.Screen(), Shows("The desired path does not exist."));
}

TEST_F(PanelTest, LeavingMarksBehindNeedsAnAnswer) {
    Add("a");
    // The parent is under the cursor, so Enter would leave the directory. The x is no answer, and
    // a stays with the mark kept. The click in the second run leaves and drops the mark.
    pc.Run("+<Enter>xa");
    EXPECT_EQ(std::pair(Listed(), MarkedFileCount), std::pair(std::string(".. A"), int64_t{1}));
    pc.Run("+<Enter><Click 13,17>");
    EXPECT_EQ(std::pair(AtCursor(), MarkedFileCount), std::pair(std::string("WORK"), int64_t{0}));
}

TEST_F(PanelTest, AVanishedDirectorySaysSoAndCanBeLeft) {
    pc.MakeDirectory("c/work/gone");
    // The directory is removed after it was listed. The panel still enters it, so creating a
    // directory there fails too, and the last Enter leads back to C:\WORK.
    pc.Run([&] { fs::remove(pc.Host("c/work/gone")); }, "<End><Enter> <Esc><Ins>new<Enter> <Enter>");
    EXPECT_THAT(pc.Screens(), Showed("Unable to read directory."));
    EXPECT_THAT(pc.Screens(), Showed("Unable to create directory:"));
    EXPECT_EQ(pc.Row(4, 17, 40), "C:\\WORK\\*.*");
    EXPECT_THAT(pc.Names("c/work"), IsEmpty());
}

TEST_F(PanelTest, MakesDirectories) {
    // A trailing backslash is accepted and Esc creates nothing. The third attempt repeats a name
    // that now exists.
    pc.Run("<Ins>new\\<Enter><Ins>no<Esc><Ins>new<Enter>");
    EXPECT_THAT(pc.Names("c/work"), ElementsAre("new"));
    EXPECT_THAT(pc.Screen(), Shows("C:\\WORK\\NEW"));
    EXPECT_EQ(Listed(), ".. NEW");
}

TEST_F(PanelTest, MenusOpenMoveAndChoose) {
    pc.Run("<Alt-D>");
    EXPECT_EQ(pc.Row(2, 12, 32), "┌──────────────────────────────┐");
    EXPECT_EQ(pc.Row(12, 12, 32), "│Toggle all marks           [~]│");
    pc.Run("<Alt-R>");
    EXPECT_EQ(pc.Row(13, 27, 46), "│9.  [Unused User Hotkey]            [Alt-F9]│");
    EXPECT_EQ(pc.Row(14, 27, 46), "│10. [Unused User Hotkey]           [Alt-F10]│");

    // Five ways to the same choice. Right from Help, the last menu, wraps round to File, and Up
    // from its first item wraps to Quit, the last. An unknown letter such as x leaves the menu
    // open.
    for (const char* script : {"<Alt-F>xq", "<Alt-H><Right><Up><Enter>", "<Alt-D><Left><End><Enter>",
                               "<Press 1,13><Move 1,3><Move 15,9><Release>", "<Click File><Click Quit>"}) {
        pc.Run(script);
        EXPECT_THAT(pc.Screen(), Shows("You are about to leave Lintel.")) << script;
    }
    // Closing a menu in any of these ways must neither choose an item nor leave the menu on the
    // screen.
    for (const char* script : {"<Alt-F><Esc>", "<Alt-F><RightClick 5,5>", "<Alt-F><Click 20,60>"}) {
        pc.Run(script);
        EXPECT_THAT(pc.Screen(), Not(::testing::AnyOf(Shows("Quit"), Shows("leave")))) << script;
    }
}

}  // namespace
}  // namespace tests
