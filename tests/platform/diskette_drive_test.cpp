/*
 * Exercises drives that are FAT diskette images, comparing what the DOS calls do with what mtools
 * and fsck.fat see in the same image. A test prepares the image through Tool or Patch, runs DOS
 * calls inside OnPc, and then inspects the image from outside. Contents come from Noise, which can
 * be computed again for the comparison. Several tests keep a copy of the whole image, since a
 * refused or failed call must not alter a single byte. Others damage the image, swap it during
 * use, or reach it through two drive letters or two processes.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/fat_directory.h"
#include "platform/dos/files.h"
#include "tests/support/diskette_fixture.h"
#include "tests/support/dos_files.h"
#include "tests/support/fuse_mount.h"

namespace tests {
namespace {

using namespace dos;
using namespace std::string_literals;
using host::FileCall;

// On a 1.44 MB diskette.
constexpr size_t FAT = 512;
// One boot sector and two FATs of 9 sectors come first: 1 + 2 * 9 = 19.
constexpr size_t ROOT = 19 * 512;
// The root directory has 224 entries of 32 bytes, which is 14 sectors: 19 + 14 = 33. Cluster 2,
// the first, starts here.
constexpr size_t DATA = 33 * 512;
// Of 2880 sectors, 2880 - 33 = 2847 are left for data, with one sector to a cluster.
constexpr size_t CAPACITY = 2847 * 512;
// Offset within a directory entry, to be added to the offset of that entry.
constexpr size_t FIRST_CLUSTER_FIELD = 26;

class DisketteDriveTest : public DisketteTest {
protected:
    // Every test thus starts with a diskette in place; a test that needs another format or a new
    // image calls InsertDiskette again.
    DisketteDriveTest() { InsertDiskette(); }

    // Runs the body as a DOS program and also requires exit code 0, so a body that ends the
    // program abnormally fails the test even if its own expectations held.
    void OnPc(const std::function<void()>& body) { EXPECT_EQ(pc.RunProgram({"test", body}), 0); }

    // The size is also the seed: equal sizes give equal bytes, so expected contents need not be
    // kept, while Noise(size + 1) is different data and not the old data with one byte added.
    static std::string Noise(size_t size) {
        std::string bytes(size, '\0');
        std::ranges::generate(bytes, std::minstd_rand(size));
        return bytes;
    }

    // Keeps the order of the listing, which tests rely on when they compare with ElementsAre. The
    // directory must end in a backslash, as the mask is appended directly.
    static std::vector<std::string> Listed(const std::string& directory) {
        std::vector<std::string> names;
        for (const FileInfo& entry : Search(directory + "*.*").entries) names.push_back(entry.name);
        return names;
    }

    // Reads everything below `directory`; the result is the first failure.
    static IoResult Walk(const std::string& directory) {
        // There is no depth limit here, so on a directory that holds itself the walk relies on
        // Search to end the descent.
        const Listing listing = Search(directory + "*.*");
        IoResult first = listing.result;
        for (const FileInfo& entry : listing.entries) {
            EXPECT_TRUE(IsFatName(entry.name)) << entry.name;
            const IoResult result = entry.IsDirectory() ? Walk(directory + entry.name + '\\')
                                                        : File().Open(directory + entry.name);
            // Later results are dropped once there is a failure, yet the walk goes on through the
            // remaining entries.
            if (!Failed(first)) first = result;
        }
        return first;
    }
};

TEST_F(DisketteDriveTest, ReadsWhatOtherToolsWrote) {
    pc.Write("big", Noise(5000));
    pc.Write("small", "s");
    // FAT keeps time in steps of two seconds, so the even 6 comes back unchanged.
    pc.SetTime("big", {1991, 2, 3, 4, 5, 6});
    for (const int kilobytes : {360, 720, 1200, 1440, 2880}) {
        InsertDiskette(kilobytes);
        // The deleted file leaves a gap, so that the next one is in two pieces.
        Tool(
            "mlabel a:'MY DISK' && mcopy small a:gap && mmd a:docs && mdel a:gap && "
            "mcopy -m big 'a:docs/A long name.text' && mcopy small a:s.txt && mattrib +h +r -a a:s.txt");
        OnPc([] {
            EXPECT_EQ(VolumeLabelOf('A'), "MY DISK");
            // S.TXT was copied last but is listed before DOCS, because it took the directory entry
            // that the deleted file had left.
            EXPECT_THAT(Listed("A:\\"), ElementsAre("S.TXT", "DOCS"));
            EXPECT_THAT(Listed("A:\\DOCS\\"), ElementsAre("ALONGN~1.TEX"));
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing thousands of binary
            // bytes.
            EXPECT_TRUE(Contents("a:\\docs\\alongn~1.tex") == Noise(5000));
            EXPECT_EQ(Describe("A:\\DOCS\\ALONGN~1.TEX")->time, PackTime({1991, 2, 3, 4, 5, 6}));
            EXPECT_EQ(Describe("A:\\S.TXT")->attributes, ATTR_HIDDEN | ATTR_READ_ONLY);
        });
    }
}

TEST_F(DisketteDriveTest, OtherToolsReadWhatWasChanged) {
    pc.Write("x", "x");
    Tool(
        "mmd 'a:Old folder' a:empty && mcopy x 'a:To be deleted' && mcopy x 'a:To be renamed' && mcopy x "
        "'a:To be saved' && "
        "mcopy x 'a:To be replaced.txt' && mcopy x 'a:Old folder/x'");
    OnPc([] {
        // The elements of a braced list are evaluated in order, and later calls need earlier ones:
        // NEW must be stored before it is renamed, SUB made before anything moves into it, and
        // RENAMED exist before its attributes are set.
        const IoResult results[] = {
            Erase("A:\\TOBEDE~1"),
            Rename("A:\\TOBERE~1", "A:\\RENAMED"),
            Store("A:\\TOBESA~1", Noise(3000), CreateMode::Save),
            Store("A:\\NEW", "new"),
            Rename("A:\\NEW", "A:\\TOBERE~1.TXT", Overwrite::Allowed),
            MakeDirectory("A:\\SUB"),
            Rename("A:\\OLDFOL~1", "A:\\SUB\\MOVED"),
            RemoveDirectory("A:\\EMPTY"),
            Store("A:\\SUB\\NOTHING", ""),
            SetAttributes("A:\\RENAMED", ATTR_READ_ONLY),
        };
        EXPECT_THAT(results, ::testing::Each(IoResult::Ok));
        // In use are 6 clusters for the 3000 bytes, and one each for "new", SUB, MOVED, the x in
        // MOVED and RENAMED: 11. The empty file takes none, and what was erased or removed has
        // given its clusters back.
        EXPECT_EQ(DiskFree("A:"), CAPACITY - 11 * 512);
    });
    // A save, a move and a replacement through an alias keep the long name of the target or
    // directory contents; the file renamed to RENAMED has only that name left.
    EXPECT_EQ(Paths(),
              "A:/RENAMED\nA:/SUB/\nA:/SUB/MOVED/\nA:/SUB/MOVED/x\nA:/SUB/NOTHING\nA:/To be "
              "replaced.txt\nA:/To be saved\n");
    EXPECT_TRUE(Tool("mtype 'a:To be saved'") == Noise(3000));
    EXPECT_EQ(Tool("mtype 'a:To be replaced.txt'"), "new");
    EXPECT_THAT(Tool("mattrib a:renamed"), HasSubstr(" R "));
    Tool("fsck.fat -n a.img");
}

TEST_F(DisketteDriveTest, RefusalsChangeNothing) {
    pc.Write("x", "x");
    Tool("mmd a:dir a:dir/sub && mcopy x a:one && mcopy x a:two && mattrib +r a:two");
    // Compared at the very end, so it covers the refusals, the abandoned file and the
    // write-protected image together.
    const std::string before = Image();
    OnPc([] {
        // Without a mode or Overwrite::Allowed an existing name is refused. Allowing it still does
        // not let a file replace a read-only file, a directory or itself, nor a directory move
        // below itself.
        const IoResult denied[] = {
            Store("A:\\ONE", "y"),
            Store("A:\\TWO", "y", CreateMode::Save),
            Store("A:\\DIR", "y", CreateMode::Replace),
            Rename("A:\\ONE", "A:\\TWO"),
            Rename("A:\\ONE", "A:\\DIR", Overwrite::Allowed),
            Rename("A:\\ONE", "A:\\ONE", Overwrite::Allowed),
            Rename("A:\\DIR", "A:\\DIR\\SUB\\DIR"),
            Erase("A:\\DIR"),
            RemoveDirectory("A:\\DIR"),
            MakeDirectory("A:\\ONE"),
        };
        EXPECT_THAT(denied, ::testing::Each(IoResult::AccessDenied));
        EXPECT_EQ(Erase("A:\\NONE"), IoResult::FileNotFound);
        // ONE is a file and cannot be a directory in a path; the name after it does not fit 8.3
        // and is refused rather than cut.
        EXPECT_EQ(Store("A:\\ONE\\X", ""), IoResult::PathNotFound);
        EXPECT_EQ(Store("A:\\MUCHTOOLONG.NAME", ""), IoResult::PathNotFound);

        // Never committed: the object is destroyed at the end of the body, and its 100,000 bytes
        // must leave no trace in the image.
        OutputFile abandoned;
        abandoned.Create("A:\\ONE", CreateMode::Replace);
        abandoned.Write(Noise(100'000));
    });
    Tool("chmod a-w a.img");
    OnPc([] {
        const IoResult results[] = {Store("A:\\NEW", ""), Erase("A:\\ONE"), MakeDirectory("A:\\NEW"),
                                    Rename("A:\\ONE", "A:\\NEW"), SetAttributes("A:\\ONE", 0)};
        EXPECT_THAT(results, ::testing::Each(IoResult::WriteProtected));
        EXPECT_EQ(Contents("A:\\ONE"), "x");
    });
    EXPECT_TRUE(Image() == before);
}

TEST_F(DisketteDriveTest, FillsToTheLastByteAndOverwritesAFullDisk) {
    OnPc([] {
        // This refusal must leave neither a name nor clusters behind, or the next store, which
        // does not overwrite and needs every cluster, would fail.
        EXPECT_EQ(Store("A:\\BIG", Noise(CAPACITY + 1)), IoResult::DiskFull);
        EXPECT_EQ(Store("A:\\BIG", Noise(CAPACITY)), IoResult::Ok);
        EXPECT_EQ(DiskFree("A:"), 0);
        EXPECT_EQ(MakeDirectory("A:\\DIR"), IoResult::DiskFull);
        EXPECT_EQ(Store("A:\\BIG", Noise(CAPACITY + 1), CreateMode::Replace), IoResult::DiskFull);
        EXPECT_TRUE(Contents("A:\\BIG") == Noise(CAPACITY));
        // The disk is full, so the new contents can only go where the old ones are. They need 2846
        // of the 2847 clusters, since 600 bytes less frees one whole sector of 512.
        EXPECT_EQ(Store("A:\\BIG", Noise(CAPACITY - 600), CreateMode::Save), IoResult::Ok);
        EXPECT_EQ(DiskFree("A:"), 512);
    });
    EXPECT_TRUE(Tool("mtype a:big") == Noise(CAPACITY - 600));
    EXPECT_EQ(Complaints(), "");
}

TEST_F(DisketteDriveTest, ASubdirectoryGrowsButTheRootCannot) {
    OnPc([] {
        MakeDirectory("A:\\SUB");
        // SUB and F1 to F223 fill the 224 root entries. MORE is empty and needs no cluster, so
        // what runs out is the directory and not the data area.
        for (int i = 1; i < 224; ++i) {
            ASSERT_EQ(Store("A:\\F" + std::to_string(i), "x"), IoResult::Ok);
        }
        EXPECT_EQ(Store("A:\\MORE", ""), IoResult::DiskFull);
        // Together with . and .. the 40 files need 42 entries of 32 bytes, 1344 in all, so SUB
        // must grow from one cluster to three.
        for (int i = 1; i <= 20; ++i) {
            const std::string number = std::to_string(i);
            EXPECT_EQ(Rename("A:\\F" + number, "A:\\SUB\\F" + number), IoResult::Ok);
            EXPECT_EQ(Store("A:\\SUB\\G" + number, "y"), IoResult::Ok);
        }
        EXPECT_EQ(Listed("A:\\SUB\\").size(), 40u);
    });
    EXPECT_EQ(Complaints(), "");
}

TEST_F(DisketteDriveTest, AWriteThatFailsAtAnyStepLeavesTheDiskAsItWas) {
    // With the larger file, the new contents fit only in the place of the old.
    for (const size_t size : {size_t{2000}, CAPACITY - 2000}) {
        InsertDiskette();
        OnPc([&] {
            Store("A:\\FILE", Noise(size));
            const std::string before = Image();
            int syncs = 0;
            // Round n makes the nth write or sync fail. A round with fewer steps than that had no
            // fault, so its store went through, and the loop ends with the new contents in place.
            for (int failing = 1;; ++failing) {
                int step = syncs = 0;
                host::InjectFileFaults([&](FileCall call, const std::string&) {
                    syncs += call == FileCall::Sync;
                    // Other calls do not advance step, because && stops before the increment.
                    const bool fails =
                        (call == FileCall::Write || call == FileCall::Sync) && ++step == failing;
                    return fails ? IoResult::WriteFault : IoResult::Ok;
                });
                const IoResult result =
                    Store("A:\\FILE", Noise(size + 1), CreateMode::Replace, Durability::OnDisk);
                // Faults are lifted before the image and the file are read back.
                pc.StopFailing();
                if (step < failing) break;
                EXPECT_EQ(result, IoResult::WriteFault);
                ASSERT_TRUE(Image() == before) << "step " << failing;
            }
            // The counter restarts in each round, so this is the number of syncs in the one store
            // that succeeded.
            EXPECT_EQ(syncs, 2);
            EXPECT_TRUE(Contents("A:\\FILE") == Noise(size + 1));
        });
    }
}

TEST_F(DisketteDriveTest, ReplacingTheFileChangesTheDisk) {
    pc.launch.environment["PC_DRIVE_B"] = pc.Host("a.img");
    OnPc([&] {
        MakeDirectory("A:\\SUB");
        EXPECT_TRUE(SameFile("A:\\SUB", "B:\\SUB"));
        // Each drive keeps a current directory of its own, so A: is still in SUB after the move to
        // C:.
        ChangeDirectory("A:\\SUB");
        ChangeDirectory("C:\\");
        EXPECT_EQ(CurrentDirectory('A'), "A:\\SUB");
        OutputFile begun;
        begun.Create("A:\\FILE", CreateMode::Replace);

        InsertDiskette(360);
        // The file was begun on the earlier diskette and must not be written to the one that took
        // its place.
        EXPECT_EQ(begun.Commit(), IoResult::DriveNotReady);
        // A 360K diskette has 720 sectors, of which 1 boot, 4 FAT and 7 root sectors are not data:
        // 708 * 512 = 354 * 1024.
        EXPECT_EQ(DiskFree("A:"), 354 * 1024);
        // The new diskette has no SUB, so the drive falls back to its root.
        EXPECT_EQ(CurrentDirectory('A'), "A:\\");

        Tool("rm a.img");
        EXPECT_EQ(Search("A:\\*.*").result, IoResult::DriveNotReady);
        // -1 tells a drive without a readable disk from a full one, which gives 0.
        EXPECT_EQ(DiskFree("A:"), -1);
    });
}

// Where the host numbers each spelling of a name apart, as exFAT through FUSE does.
TEST_F(DisketteDriveTest, OneImageUnderTwoSpellingsIsOneDisk) {
    host::NumberEachSpelling(pc.Host("a.img").parent_path());
    pc.launch.environment["PC_DRIVE_B"] = pc.Host("A.IMG");
    OnPc([&] {
        MakeDirectory("A:\\SUB");
        EXPECT_TRUE(SameDisk('A', 'B'));
        EXPECT_TRUE(SameFile("A:\\SUB", "B:\\SUB"));
    });
}

// Through FUSE, B: is an image in another folder of one exFAT drive, each folder bound on its own; or the
// same image through a bind mount of its folder spelt otherwise.
TEST_F(DisketteDriveTest, ImagesInBoundFoldersAreOneDiskOnlyWhereTheyAreOne) {
    std::filesystem::create_directories(pc.Host("x"));
    std::filesystem::create_directories(pc.Host("y"));
    FuseMount mount;
    if (const std::string why = mount.Mount(pc.Host("fuse.img"), pc.Host("x"), FuseDriver::Exfat, "Folder");
        !why.empty()) {
        GTEST_SKIP() << why;
    }
    Tool("cp a.img x/disk.img");
    pc.launch.environment["PC_DRIVE_A"] = pc.Host("x/disk.img");
    pc.launch.environment["PC_DRIVE_B"] = pc.Host("y/disk.img");
    // Other is a new folder and gets its own copy of the image. FOLDER is the mounted Folder in
    // another spelling, so disk.img is already there, nothing is copied, and both drives reach one
    // file.
    for (const auto& [folder, same] : {std::pair{"Other", false}, {"FOLDER", true}}) {
        const std::string bound = mount.Whole().native() + "/" + folder;
        Tool("mkdir -p '" + bound + "' && mount --bind '" + bound +
             "' y && { test -e y/disk.img || cp a.img y/; }");
        OnPc([&] { EXPECT_EQ(SameDisk('A', 'B'), same) << folder; });
        // Frees y for the bind mount of the next round.
        Tool("umount y");
    }
}

TEST_F(DisketteDriveTest, TwoProgramsThatChangeOneImageAtOnceLoseNothing) {
    static constexpr int EACH = 100;
    OnPc([] {
        MakeDirectory("A:\\SUB");
        // Parent and child carry on with the same loop, each under its own prefix, so they compete
        // for the FAT and the entries of SUB but never for a name.
        const pid_t other = fork();
        const std::string prefix = other == 0 ? "A:\\SUB\\C" : "A:\\SUB\\P";
        int stored = 0;
        for (int i = 0; i < EACH; ++i)
            stored += Store(prefix + std::to_string(i), Noise(600)) == IoResult::Ok;
        // The child leaves at once, without running the rest of the test, and reports through its
        // exit code, as its own expectations would not reach the parent.
        if (other == 0) _exit(stored == EACH ? 0 : 1);
        int status = -1;
        // The listing below counts the files of both, so the child has to be finished first.
        waitpid(other, &status, 0);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(stored, EACH);
        EXPECT_EQ(Listed("A:\\SUB\\").size(), 2u * EACH);
    });
    EXPECT_EQ(Complaints(), "");
}

TEST_F(DisketteDriveTest, TheDefaultDisketteIsMadeOnFirstUseAndKept) {
    pc.launch.environment.erase("PC_DRIVE_A");
    // Showing the drive is not a use of it: after a plain run the image does not exist yet.
    pc.Run();
    EXPECT_THAT(pc.Screen(), Shows("[Floppy disk]"));
    EXPECT_FALSE(pc.Exists("home/drive_a.img"));

    OnPc([] { EXPECT_EQ(Store("A:\\KEPT", "kept"), IoResult::Ok); });
    // A second program finds one cluster taken, so the image was kept and not made anew.
    OnPc([] { EXPECT_EQ(DiskFree("A:"), CAPACITY - 512); });
    Tool("fsck.fat -n home/drive_a.img");
    EXPECT_EQ(Tool("mtype -i home/drive_a.img ::kept"), "kept");
    // It may come to hold copies of private files.
    EXPECT_EQ(std::filesystem::status(pc.Host("home/drive_a.img")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(DisketteDriveTest, UnsafeAndRepeatedNamesGetAliases) {
    // Raw entry names of 11 bytes, 8 for the name and 3 for the extension, padded with spaces.
    const std::string fields[] = {"../../..X  ", "..         ", "C:\\AUTO BAT",
                                  "A*      ?  ", "           ", "SAME    TXT",
                                  "same    txt", "SAME~6  TXT", "\x05\x90      \x01  "};
    for (size_t slot = 0; slot < std::size(fields); ++slot) Patch(ROOT + slot * ENTRY_SIZE, fields[slot]);
    OnPc([] {
        // The number after ~ is the slot of the entry, from 0. In slot 6, "same" repeats SAME.TXT,
        // and SAME~6.TXT is the real name in slot 7, so it gets 230, which is 6 plus the 224 root
        // entries.
        EXPECT_THAT(Listed("A:\\"), ElementsAre("______~0.X", "__~1", "C__AUT~2.BAT", "A_~3._", "~4",
                                                "SAME.TXT", "SAME~230.TXT", "SAME~6.TXT", "_\x90~8._"));
        // Erasing by the listed names shows that each alias leads back to its own entry.
        for (const std::string& name : Listed("A:\\")) {
            if (name != "SAME.TXT") Erase("A:\\" + name);
        }
        // FAT marks a deleted entry with 0xE5 in the first byte, so a name that begins with it has
        // to be stored differently and turned back when listed.
        EXPECT_EQ(Store("A:\\\xE5\x90", ""), IoResult::Ok);
        EXPECT_THAT(Listed("A:\\"), ElementsAre("\xE5\x90", "SAME.TXT"));
    });
}

TEST_F(DisketteDriveTest, DamageGivesAnIoResult) {
    // FILE has clusters 2 and 3, DIR has 4, and DIR\SUB 5.
    pc.Write("x", Noise(1000));
    Tool("mcopy x a:file && mmd a:dir a:dir/sub");
    const std::string sound = Image();
    // DIR has cluster 4, which is 4 - 2 = 2 clusters into the data; SUB follows the entries . and
    // .. there.
    const size_t subEntry = DATA + 2 * 512 + 2 * ENTRY_SIZE;
    // Offsets 13, 17, 19 and 22 are boot sector fields: sectors per cluster, root entries, sectors
    // in all and sectors per FAT. Numbers are little-endian, so 41 0B is 0x0B41 = 2881, one sector
    // more than the image has.
    const struct {
        const char* what;
        size_t offset;
        // FAT12 packs two entries into three bytes. At FAT + 3, the bytes 03 20 00 make cluster 2
        // lead to 3 and 3 back to 2. Bytes that hold a zero need the s suffix, or the string would
        // end there.
        std::string bytes;
        IoResult result;
    } cases[] = {
        {"nothing", 0, "", IoResult::Ok},
        {"no sectors in a cluster", 13, "\0"s, IoResult::UnknownMedia},
        {"a FAT too small for the disk", 22, "\1\0"s, IoResult::UnknownMedia},
        {"a root larger than the disk", 17, "\xFF\xFF", IoResult::UnknownMedia},
        {"more sectors than the file has", 19, "\x41\x0B", IoResult::SectorNotFound},
        {"a file's chain loops", FAT + 3, "\x03\x20\x00"s, DAMAGED_DISK},
        {"a chain leaves the disk", FAT + 3, "\x00\xFF"s, DAMAGED_DISK},
        {"a file is longer than its chain", ROOT + 28, "\xFF\xFF\xFF\xFF", DAMAGED_DISK},
        {"a directory's chain loops", FAT + 6, "\x04\xF0", DAMAGED_DISK},
        {"a directory holds itself", subEntry + FIRST_CLUSTER_FIELD, "\4", DAMAGED_DISK},
        {"a directory holds the root", subEntry + FIRST_CLUSTER_FIELD, "\0"s, DAMAGED_DISK},
        {"two ways into a directory", subEntry + ENTRY_SIZE, sound.substr(subEntry, ENTRY_SIZE),
         DAMAGED_DISK},
    };
    for (const auto& damage : cases) {
        // Each case starts from the sound image, so damage does not add up.
        pc.Write("a.img", sound);
        Patch(damage.offset, damage.bytes);
        OnPc([&] { EXPECT_EQ(Walk("A:\\"), damage.result) << damage.what; });
    }

    // Whatever is hit by chance, every call comes back, and the image keeps its size.
    OnPc([&] {
        // The default seed gives the same 200 rounds in each run, so a failure can be repeated.
        std::minstd_rand random;
        // Each hit lands in the 32 bytes from one of these offsets: boot sector fields, the start
        // of the FAT, two root entries, and the entries .. and SUB in DIR.
        const size_t targets[] = {11, FAT, ROOT, ROOT + ENTRY_SIZE, subEntry - ENTRY_SIZE, subEntry};
        for (int round = 0; round < 200; ++round) {
            std::string image = sound;
            for (int i = 0; i < 4; ++i) {
                image[targets[random() % std::size(targets)] + random() % ENTRY_SIZE] = random();
            }
            pc.Write("a.img", image);
            Walk("A:\\");
            Store("A:\\FILE", Noise(2000), CreateMode::Replace);
            Rename("A:\\DIR\\SUB", "A:\\SUB");
            RemoveDirectory("A:\\DIR");
            ASSERT_EQ(std::filesystem::file_size(pc.Host("a.img")), sound.size());
        }
    });
}

}  // namespace
}  // namespace tests
