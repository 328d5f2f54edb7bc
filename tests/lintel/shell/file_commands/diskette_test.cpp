/*
 * Drives the panel's file commands against a diskette image and checks what they leave on it. A
 * test puts files in place with pc.Write or with mtools through Tool, then gives pc.Run a script
 * in which strings of keys alternate with lambdas. A lambda runs at its place between the keys, so
 * it can check the box that is up or change the image underneath it. Afterwards the screens tell
 * what was shown, while Paths and Tool tell what the image really holds.
 */
#include "tests/support/diskette_fixture.h"

#include "lintel/ui/text.h"

namespace tests {
namespace {

// The panel starts in C:\, with A: in the drive list.
class DisketteCommandsTest : public DisketteTest {
protected:
    DisketteCommandsTest() { InsertDiskette(360); }

    // Three files of 150,000 bytes against a disk of 360 * 1024 = 368,640: two take 300,000, and
    // what is left cannot hold the third. Each is filled with its own letter, so contents mixed up
    // between them would show.
    void AddThreeOfWhichTwoFit() {
        for (const char name : {'a', 'b', 'c'}) {
            pc.Write(std::string("c/") + name, std::string(150'000, name));
        }
    }

    // A step of a script: the box stands beside the free space that the diskette really has.
    std::function<void()> FreeSpaceBeside(std::string box) const {
        // The box is captured by value because the step runs after this call has returned. The
        // free space is read inside the step, so it is that of the image while the box is up and
        // not that of the time when the script was put together.
        return [this, box] {
            std::string free = Tool("mdir a: | grep 'bytes free'");
            // Digits may be grouped with spaces, as in "68 608 bytes free"; keeping only the
            // digits gives 68608 for stoll. The cast is needed because isdigit is undefined for
            // negative char values.
            std::erase_if(free, [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); });
            EXPECT_THAT(pc.Screen(), AllOf(Shows(box), Shows(lintel::FormatThousands(std::stoll(free)) +
                                                             " bytes free on A:")));
        };
    }
};

TEST_F(DisketteCommandsTest, AFullDisketteIsChangedAndOnlyTheRestIsCopied) {
    AddThreeOfWhichTwoFit();
    const auto changeDiskette = [&] {
        EXPECT_THAT(pc.Screen(), Shows("Disk full while copying files.  Insert another disk"));
        EXPECT_EQ(Paths(), "A:/A\nA:/B\n");
        InsertDiskette(360);
    };
    // The space answers the box once the other diskette is in. Only C on it shows that A and B are
    // not copied twice, and the comparison with mtype that C was begun afresh, not continued from
    // where the first disk ran out.
    pc.Run("+<F3>a<Enter>", changeDiskette, " ");
    EXPECT_THAT(pc.Screen(), Shows("Successfully completed."));
    EXPECT_EQ(Paths(), "A:/C\n");
    EXPECT_EQ(Tool("mtype a:c"), pc.Read("c/c"));
}

TEST_F(DisketteCommandsTest, TheFreeSpaceBesideABoxIsThatOfTheFilesThereByThen) {
    AddThreeOfWhichTwoFit();
    pc.MakeDirectory("c/d");
    pc.Run("+<F3>a<Enter>", FreeSpaceBeside("Disk full while copying files."), "<Esc>");

    InsertDiskette(360);
    // Moved into C:\D, the same 450,000 bytes now fill the disk through the copying of a
    // directory, which has a box of its own.
    for (const std::string name : {"a", "b", "c"}) {
        std::filesystem::rename(pc.Host("c/" + name), pc.Host("c/d/" + name));
    }
    pc.Run("<End><F3>a<Enter>", FreeSpaceBeside("Disk full while copying directory."), "<Esc>");

    // Deleted before the question about the last.
    pc.Write("z", "z");
    // Z is read-only so that the ! deletes A and B unasked and still stops at Z. The number beside
    // that box must already count the space of A and B as free.
    Tool("mcopy z a:d/Z && mattrib +r a:d/Z");
    pc.launch.arguments = {"/Q", "a:\\d"};
    pc.Run("+<Del>!", FreeSpaceBeside("Z is read-only"), "a");
    EXPECT_EQ(Paths(), "A:/D/\nA:/D/Z\n");
}

// Letters in no order, which the code tables cannot shorten.
std::string ShuffledLetters(size_t count) {
    std::string text;
    // The unsigned product wraps at 32 bits by definition, so the text is the same on each run.
    // The upper bits are used because the low ones of such a generator repeat quickly. Seed 1
    // gives 'a', the next seed 1103527590 gives 16838 % 26 = 16 and so 'q'.
    for (uint32_t seed = 1; text.size() < count; seed = seed * 1103515245 + 12345) {
        text += static_cast<char>('a' + (seed >> 16) % 26);
    }
    return text;
}

TEST_F(DisketteCommandsTest, TheFreeSpaceBesideACompressionIsThatOfTheFilesThereByThen) {
    pc.Write("a.txt", ShuffledLetters(100'000));
    pc.Write("b.txt", ShuffledLetters(100'000));
    Tool("mcopy a.txt b.txt a:");
    pc.launch.arguments = {"/Q", "a:\\"};
    // The sources take 200,000 bytes, and a compressed copy is hardly smaller than its source:
    // A.CTX still fits, B.CTX does not. The first step must see the space that A.CTX has just
    // used, and no part of B.CTX may stay behind.
    pc.Run("+<Ctrl-C><Enter>", FreeSpaceBeside("From: A:\\B.TXT"), "<Enter>",
           FreeSpaceBeside("Error writing destination file."), " ");
    EXPECT_EQ(Paths(), "A:/A.CTX\nA:/a.txt\nA:/b.txt\n");
}

TEST_F(DisketteCommandsTest, AFullDisketteIsFormattedAndOnlyTheRestIsCopied) {
    AddThreeOfWhichTwoFit();
    // Esc first backs out of the formatting and must lead back to the full-disk box, or the second
    // Ctrl-F would have nothing to act on.
    pc.Run("+<F3>a<Enter><Ctrl-F><Esc><Ctrl-F>1");
    EXPECT_THAT(pc.Screen(), Shows("Successfully completed."));
    EXPECT_EQ(Paths(), "A:/C\n");
    EXPECT_EQ(Complaints(), "");
}

TEST_F(DisketteCommandsTest, CtrlFNeverFormatsTheOnlyCopyOfMovedFiles) {
    AddThreeOfWhichTwoFit();
    const auto refused = [&] {
        EXPECT_THAT(pc.Screen(), Shows("holds the only copy of files that were moved to it."));
        EXPECT_EQ(Paths(), "A:/A\nA:/B\n");
    };
    const auto insertAnother = [&] {
        // The first diskette is put aside, not overwritten, so that A and B can be looked for on
        // it at the end. Its successor is filled with one letter and has no file system, so the
        // move can only go on after formatting it.
        Tool("mv a.img first.img");
        pc.Write("a.img", std::string(360 * 1024, 'u'));
    };
    pc.Run("+<F4>a<Enter><Ctrl-F>", refused, " ", insertAnother, "<Ctrl-F>1");
    EXPECT_EQ(Paths(), "A:/C\n");
    EXPECT_EQ(Tool("mdir -b -i first.img ::"), "::/A\n::/B\n");
    EXPECT_THAT(pc.Names("c"), IsEmpty());
}

TEST_F(DisketteCommandsTest, OneImageAsBothDrivesIsOneDiskette) {
    // Both drive letters lead to one image, so comparing letters alone would miss that source and
    // destination are the same disk.
    pc.launch.environment["PC_DRIVE_B"] = pc.Host("a.img");
    pc.Write("x", std::string(150'000, 'x'));
    Tool("mmd a:dir && mcopy x a:dir/x && mcopy x a:y");
    pc.launch.arguments = {"/Q", "a:\\"};
    // Neither is the tree copied into itself, nor is the source offered to be formatted.
    const auto noOffer = [&] {
        EXPECT_THAT(pc.Screens(), Showed("is contained within the source"));
        EXPECT_THAT(pc.Screen(), AllOf(Shows("a disk error or other problem."), Not(Shows("Ctrl-F"))));
    };
    const auto full = [&] {
        EXPECT_THAT(pc.Screen(), Shows("Some files were not copied due to full disk."));
    };
    // The cursor is first on DIR, which would go into itself, then on Y, for which the 300,000
    // bytes already there leave no room.
    pc.Run("<End><Up><F3>b:\\dir<Enter> ", noOffer, "<Esc><End><F3>b:\\dir<Enter>", full, "<Esc>");
    EXPECT_EQ(Paths(), "A:/dir/\nA:/dir/x\nA:/y\n");
    EXPECT_EQ(Complaints(), "");
}

TEST_F(DisketteCommandsTest, ALinkIsNoReasonToOfferAnotherDiskette) {
    pc.Write("c/target", "t");
    pc.Link("c/link", "target");
    const auto noOffer = [&] {
        EXPECT_THAT(pc.Screen(), AllOf(Shows("ERROR creating"), Shows("a disk error or other problem."),
                                       Not(Shows("Ctrl-F"))));
    };
    // The cursor is on LINK. A FAT disk has no symbolic links, so another diskette would not help,
    // and the link must stay where it was.
    pc.Run("<End><Up><F4>a<Enter>", noOffer, "<Esc>");
    EXPECT_THAT(pc.Names("c"), ElementsAre("link", "target"));
    EXPECT_EQ(Paths(), "");
}

TEST_F(DisketteCommandsTest, AMoveDeletesOnlyWhatItCopied) {
    pc.Write("old", "old");
    pc.Write("new", "new");
    Tool("cp a.img other.img && mcopy -i other.img new ::f");
    // One change rewrites the file on the same image, the other swaps the whole image. Both
    // contents are three bytes long, so the size alone does not give the change away.
    const std::string changes[] = {"mcopy -o new a:f", "mv other.img a.img"};
    for (const std::string& change : changes) {
        Tool("mcopy -o old a:f");
        pc.Write("c/f", "kept");
        pc.launch.arguments = {"/Q", "a:\\"};
        pc.Run(
            "<End><F4>c:\\<Enter>",
            [&] {
                EXPECT_THAT(pc.Screen(), Shows("exists in the destination path"));
                Tool(change);
            },
            "y");
        // The file is read again as it is now, and only that is deleted.
        EXPECT_EQ(pc.Read("c/f"), "new") << change;
        EXPECT_EQ(Tool("mtype a:f 2>/dev/null || echo gone"), "gone\n") << change;
    }
}

TEST_F(DisketteCommandsTest, AMoveThatWouldLoseLongNamesAsksOnce) {
    pc.Write("c/Quarterly report 2024.docx", "q");
    pc.Write("c/Annual report.docx", "a");
    pc.Write("c/plain.txt", "p");
    const auto asked = [&] { EXPECT_THAT(pc.Screen(), Shows("so long names would be lost.")); };
    // One n answers for both long names, yet PLAIN.TXT, which loses nothing, is still moved.
    pc.Run("+<F4>a<Enter>", asked, "n");
    EXPECT_THAT(pc.Names("c"), ElementsAre("Annual report.docx", "Quarterly report 2024.docx"));
    EXPECT_EQ(Paths(), "A:/PLAIN.TXT\n");

    pc.Run("+<F4>a<Enter>", asked, "y");
    EXPECT_THAT(pc.Names("c"), IsEmpty());
    EXPECT_EQ(Paths(), "A:/ANNU~ZRG.DOC\nA:/PLAIN.TXT\nA:/QUAR~ZA2.DOC\n");

    // From a diskette, and within one, the names that other systems wrote are asked about too.
    InsertDiskette(360);
    pc.Write("x", "x");
    Tool("mmd a:sub && mcopy x 'a:Long name.txt'");
    pc.launch.arguments = {"/Q", "a:\\"};
    for (const char* destination : {"c:\\", "a:\\sub"}) {
        pc.Run(std::string("<End><F4>") + destination + "<Enter>", asked, "n");
        EXPECT_EQ(Paths(), "A:/Long name.txt\nA:/sub/\n") << destination;
    }
    EXPECT_THAT(pc.Names("c"), IsEmpty());
}

TEST_F(DisketteCommandsTest, ATreeIsMovedThereWorkedOnAndMovedBack) {
    pc.Write("c/work/sub/deep.txt", "deep\r\n");
    pc.Write("c/work/note.txt", "note\r\n");
    pc.Write("c/work/old.txt");
    pc.Run("<End><F4>a<Enter>");
    EXPECT_THAT(pc.Names("c"), IsEmpty());

    pc.launch.arguments = {"/Q", "a:\\work"};
    pc.Run(
        "<End><Del>y<End><F7>my <F10>y<Enter>", [&] { EXPECT_THAT(pc.Screen(), Shows("my note")); },
        "<Esc><Shift-F4>new.txt<Enter>@y");
    EXPECT_EQ(Paths(), "A:/WORK/\nA:/WORK/NEW.TXT\nA:/WORK/SUB/\nA:/WORK/SUB/DEEP.TXT\n");
    // Without the padding, the line reads as the attributes A and H followed by the path
    // A:/work/new.txt.
    EXPECT_EQ(Tool("mattrib a:work/new.txt | tr -d ' '"), "AHA:/work/new.txt\n");
    EXPECT_EQ(Complaints(), "");

    pc.Run("+<F4>d<Enter>");
    EXPECT_EQ(pc.Read("d/new.txt") + pc.Read("d/sub/deep.txt"), "my note\r\ndeep\r\n");
    EXPECT_EQ(Paths(), "A:/WORK/\n");
    EXPECT_EQ(Complaints(), "");
}

TEST_F(DisketteCommandsTest, ADamagedDirectoryIsReportedAtOnceAndTheFileItRunsIntoIsKept) {
    InsertDiskette();
    std::string text;
    while (text.size() < 1'300'000) text += "The quick brown fox jumps over the lazy dog.\r\n";
    pc.Write("big.txt", text);
    // DIR has cluster 2 and BIG.TXT begins at 3; one wrong entry runs DIR on into the text.
    Tool("mmd a:dir && mcopy big.txt a:big.txt");
    // FAT12 packs two 12-bit entries into three bytes, and entries 2 and 3 begin 3 bytes into the
    // table. 03 40 00 reads as 3 for cluster 2 and 4 for cluster 3, so DIR runs on into BIG.TXT
    // while the file's own chain is unchanged. The length 3 keeps the final zero byte.
    Patch(512 + 3, std::string("\x03\x40\x00", 3));
    int reads = 0;
    host::InjectFileFaults([&](host::FileCall call, const std::string& path) {
        reads += call == host::FileCall::Read && path.ends_with("a.img");
        // Past 1000 reads the image fails, so a walk that runs on through the text ends in a
        // failed test instead of taking very long.
        return reads > 1000 ? dos::IoResult::ReadFault : dos::IoResult::Ok;
    });
    pc.launch.arguments = {"/Q", "a:\\"};
    pc.Run("<End><Up><Del>y ");
    pc.StopFailing();
    EXPECT_LT(reads, 1000);
    EXPECT_THAT(pc.Screens(), Showed("Unable to remove directory:"));
    // Compared inside EXPECT_TRUE so that a failure does not print more than a million characters
    // twice.
    EXPECT_TRUE(Tool("mtype a:big.txt") == text);
}

}  // namespace
}  // namespace tests
