#include <set>

#include "lintel/shell/directory_list.h"
#include "tests/support/test_pc.h"

namespace tests {
namespace {

using namespace lintel;
using namespace std::chrono_literals;
using ::testing::AllOf;

constexpr int SUBDIRECTORIES = 30;
// Each of them, and the tree's top.
constexpr int TREE_LISTINGS = SUBDIRECTORIES + 1;
constexpr int TREE_FILES = 2 * SUBDIRECTORIES;
constexpr const char* QUIT_QUESTION = "You are about to leave Lintel.";

// The panel starts in C:\WORK, which holds the empty AAA, then BIG, a tree of 30 directories of two files
// each, where each directory takes 200 ms to list, then A.TXT and Z.TXT.
class TreeCountTest : public PcTest {
protected:
    TreeCountTest() {
        for (int i = 0; i < SUBDIRECTORIES; ++i) {
            pc.Write("c/work/big/d" + std::to_string(i) + "/a", "1");
            pc.Write("c/work/big/d" + std::to_string(i) + "/b", "22");
        }
        pc.Write("c/work/a.txt", "abc");
        pc.Write("c/work/z.txt", "xyz");
        pc.MakeDirectory("c/work/aaa");
        pc.launch.directory = pc.Host("c/work");
        host::InjectFileFaults([this](host::FileCall call, const std::string& path) {
            if (call == host::FileCall::List && path.find("/c/work/big") != std::string::npos) {
                pc.Console().Spend(200ms);
                lastListing_ = pc.Console().Now();
                if (++listings_ == escAt_) {
                    escPressed_ = pc.Console().Now();
                    pc.Console().Add("<Busy 1><Esc>");
                }
            }
            return dos::IoResult::Ok;
        });
    }
    ~TreeCountTest() override { pc.StopFailing(); }

    // Esc is pressed during the `listing`th listing of a directory of the tree; the script must be over by
    // then.
    void PressEscAt(int listing) {
        escAt_ = listing;
        listings_ = 0;
    }
    bool AnsweredEscAtOnce() const { return lastListing_ - escPressed_ < 1s; }

    static const DirEntry& Entry(std::string_view name) { return DirEntries[IndexOfName(name)]; }

private:
    int listings_ = 0;
    int escAt_ = 0;
    host::Duration escPressed_{}, lastListing_{};
};

TEST_F(TreeCountTest, EscStopsAMarkAndLeavesTheTotalsExact) {
    for (const char* script : {"<Down><Down> ", "+"}) {
        PressEscAt(3);
        pc.Run(std::string("<Home>") + script);
        EXPECT_TRUE(AnsweredEscAtOnce()) << script;
        EXPECT_THAT(pc.Screens(), Not(Showed(QUIT_QUESTION))) << script;
        EXPECT_FALSE(Entry("BIG").isMarked) << script;
        EXPECT_EQ(Entry("BIG").sizeFloppy, 0) << script;
    }
    // "+" marked the empty AAA before it came to BIG, and nothing after it.
    EXPECT_TRUE(Entry("AAA").isMarked);
    EXPECT_FALSE(Entry("A.TXT").isMarked);
    EXPECT_EQ(std::tuple(MarkedFileCount, MarkedBytes, MarkedBytesFloppy), std::tuple(0, 0, 1024));

    PressEscAt(0);
    pc.Run("<Home><Down><Down> ");
    EXPECT_EQ(std::tuple(MarkedFileCount, MarkedBytes), std::tuple(TREE_FILES, 3 * SUBDIRECTORIES));
}

TEST_F(TreeCountTest, EscStopsADescriptionAndTheDeleteQuestionBeforeTheyShowAnything) {
    pc.Link("c/work/link", "big");
    // The report describes LINK, a leaf to the marks, by what it leads to.
    const std::pair<const char*, const char*> cases[] = {{"<Down><Down>*", "BIG is a directory."},
                                                         {"<Down><Down><Del>", "Remove C:\\WORK\\BIG"},
                                                         {"<End> <Ctrl-I>", "LINK is a directory."}};
    for (const auto& [script, description] : cases) {
        PressEscAt(3);
        pc.Run(std::string("<Home>") + script);
        EXPECT_TRUE(AnsweredEscAtOnce()) << script;
        EXPECT_THAT(pc.Screens(), AllOf(Not(Showed(description)), Not(Showed(QUIT_QUESTION)))) << script;
        EXPECT_EQ(Entry("BIG").sizeFloppy, 0) << script;
    }
    EXPECT_EQ(pc.Names("c/work/big").size(), SUBDIRECTORIES);

    PressEscAt(0);
    pc.Run("<Home><Down><Down>*");
    EXPECT_THAT(pc.Screen(), Shows("60 files, 90 bytes (93184 on floppy, 186368 on hard disk)"));
}

// Once Ctrl-R has gathered the readmes, it counts the marked directories again.
TEST_F(TreeCountTest, EscStopsTheCountOfARefreshWhichUnmarksWhatItDidNotCount) {
    PressEscAt(3 * TREE_LISTINGS - 5);
    pc.Run("<Home><Down><Down> <Ctrl-R>y");
    EXPECT_TRUE(AnsweredEscAtOnce());
    EXPECT_THAT(pc.Screens(), Not(Showed(QUIT_QUESTION)));
    EXPECT_FALSE(Entry("BIG").isMarked);
    EXPECT_FALSE(AnythingMarked());
}

TEST_F(TreeCountTest, TheClockGoesOnDuringACount) {
    for (const char* script : {"<Down><Down> ", "<Down><Down>*"}) {
        pc.Run(std::string("<Home>") + script);
        std::set<std::string> times;
        for (const host::Screen& screen : pc.Screens()) {
            const std::string row = host::RowText(screen, 22);
            times.insert(row.substr(row.find("1994") + 6, 8));
        }
        // The count takes six seconds.
        EXPECT_GE(times.size(), 6) << script;
    }
}

// C:\WORK holds HUGE, one directory of more files than the host reads at a time, where each read of a piece
// of it takes 200 ms.
class HugeDirectoryTest : public PcTest {
protected:
    static constexpr int FILES = 7000;
    static constexpr int PIECES = 4;

    HugeDirectoryTest() {
        pc.MakeDirectory("c/work/huge");
        for (int i = 0; i < FILES; ++i) pc.Write("c/work/huge/f" + std::to_string(i));
        pc.launch.directory = pc.Host("c/work");
        host::InjectFileFaults([this](host::FileCall call, const std::string& path) {
            if (call == host::FileCall::List && path.ends_with("/c/work/huge")) {
                pc.Console().Spend(200ms);
                lastPiece_ = pc.Console().Now();
                if (++pieces_ == escAt_) {
                    escPressed_ = pc.Console().Now();
                    pc.Console().Add("<Busy 1><Esc>" + afterEsc_);
                }
            }
            return dos::IoResult::Ok;
        });
    }
    ~HugeDirectoryTest() override { pc.StopFailing(); }

    // Esc is pressed during the `piece`th piece that is read of HUGE, and `then` typed after it; the script
    // must be over by then.
    void PressEscAt(int piece, std::string then = "") {
        escAt_ = piece;
        afterEsc_ = std::move(then);
        pieces_ = 0;
    }
    bool AnsweredEscAtOnce() const { return lastPiece_ - escPressed_ < 1s; }
    int Pieces() const { return pieces_; }

private:
    int pieces_ = 0;
    int escAt_ = 0;
    std::string afterEsc_;
    host::Duration escPressed_{}, lastPiece_{};
};

TEST_F(HugeDirectoryTest, EscWhileTheDirectoryIsReadStopsTheScanAndOpensNothingElse) {
    const std::pair<const char*, const char*> cases[] = {{"<Down> ", "7000 files"},
                                                         {"<Down>*", "HUGE is a directory."},
                                                         {"<Down><Del>", "Remove C:\\WORK\\HUGE"},
                                                         {"<F8>*.XYZ<Enter>", "No matching files found."}};
    for (const auto& [script, shownAfterWholeRead] : cases) {
        PressEscAt(2);
        pc.Run(std::string("<Home>") + script);
        EXPECT_EQ(Pieces(), 2) << script;
        EXPECT_TRUE(AnsweredEscAtOnce()) << script;
        EXPECT_THAT(pc.Screens(), AllOf(Not(Showed(shownAfterWholeRead)), Not(Showed(QUIT_QUESTION))))
            << script;
        EXPECT_FALSE(AnythingMarked()) << script;
    }
    EXPECT_EQ(pc.Names("c/work/huge").size(), FILES);

    // Gathering the readmes is a walk as well, and what it stops leaves no collection.
    PressEscAt(2);
    pc.Run("<Ctrl-R>y");
    EXPECT_EQ(Pieces(), 2);
    EXPECT_THAT(pc.Screens(), Not(Showed(QUIT_QUESTION)));
    EXPECT_FALSE(pc.Exists("c/work/readmes.txt"));

    PressEscAt(0);
    pc.Run("<Home><Down> ");
    EXPECT_EQ(Pieces(), PIECES);
    EXPECT_EQ(std::tuple(MarkedFileCount, MarkedBytesFloppy), std::tuple(FILES, 1024));
}

// What has been read of the directory must not be taken for all of it.
TEST_F(HugeDirectoryTest, EscWhileAWalkReadsTheDirectoryLeavesItWhole) {
    // Del counts the tree before it asks; a move to another drive copies, then deletes, and asks after Esc
    // whether to go on.
    const std::tuple<const char*, int, const char*, const char*> cases[] = {
        {"<Down><Del>y", PIECES + 2, "Remove C:\\WORK\\HUGE (7000 files)?", ""},
        {"<Down><F4>D:<Enter>", 2, "Some files were not copied due to user interrupt.", "<Esc>"}};
    for (const auto& [script, escAt, question, answer] : cases) {
        PressEscAt(escAt, answer);
        pc.Run(std::string("<Home>") + script);
        EXPECT_EQ(Pieces(), escAt) << script;
        EXPECT_THAT(pc.Screens(), AllOf(Showed(question), Not(Showed(QUIT_QUESTION)))) << script;
        EXPECT_EQ(pc.Names("c/work/huge").size(), FILES) << script;
    }
}

}  // namespace
}  // namespace tests
