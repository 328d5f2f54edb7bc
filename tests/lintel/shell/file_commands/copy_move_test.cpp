#include "lintel/shell/file_commands/copy_move.h"

#include <fstream>
#include <list>
#include <map>
#include <set>

#include "lintel/shell/directory_list.h"
#include "lintel/shell/file_commands/batch.h"
#include "lintel/shell/marks.h"
#include "lintel/shell/navigation.h"
#include "tests/lintel/shell/file_commands/work_directory.h"
#include "tests/support/fuse_mount.h"

namespace tests {
namespace {

using dos::IoResult;
using host::FileCall;
namespace fs = std::filesystem;

const std::string SUCCESS = "Successfully completed.";

class CopyMoveTest : public WorkDirectoryTest {
protected:
    void MakeAwkwardTree() {
        Sh(R"(mkdir -p c/work/Tree && cd c/work/Tree &&
              echo 1 >'A long name.text' && echo 2 >twin && echo 3 >TWIN && : >empty &&
              mkdir .git locked vacant && echo 4 >.git/.keep && echo 5 >locked/file && echo 6 >run.sh &&
              chmod 750 run.sh && chmod 444 twin && chmod 710 .git &&
              ln -s twin link && ln -s nowhere dangling && ln -s .. up &&
              deep=$(printf 'directory/%.0s' $(seq 12)) && mkdir -p $deep && echo 7 >${deep}leaf &&
              find . -exec touch -h -d '2001-02-03 04:05:06.789' {} +)");
    }

    // All that the host knows of a tree.
    std::string Inventory(const std::string& path) const {
        return Sh("cd " + path +
                  R"( && find . -printf '%p %y %m %U %T@ %l\n' -type f -exec cksum {} + | sort)");
    }

    // Calls `action` before each host call of that kind on a path that contains `part`.
    static void Before(FileCall call, const std::string& part, const std::function<void()>& action) {
        host::InjectFileFaults([=](FileCall made, const std::string& path) {
            if (made == call && path.find(part) != std::string::npos) action();
            return IoResult::Ok;
        });
    }
};

// How a file system tells its files apart: by one number for each, or by a number for each spelling of a
// name, as exFAT through FUSE does. The stand-in plays the second on the scratch folder's own file system.
// Through FUSE, ext4 keeps one number per file, and either may be seen through a bind mount of a folder.
enum class Numbering { PerFile, StandIn, Exfat, ExfatBound, Ext4Fuse, Ext4FuseBound };

std::string PrintToString(Numbering numbering) {
    constexpr const char* NAMES[] = {"PerFile",    "StandIn",  "Exfat",
                                     "ExfatBound", "Ext4Fuse", "Ext4FuseBound"};
    return NAMES[static_cast<int>(numbering)];
}

class NumberingTest : public CopyMoveTest, public ::testing::WithParamInterface<Numbering> {
protected:
    // Gives the directory `path` the numbering of the test; false where it cannot have it, and the test is
    // then skipped.
    bool Prepare(const std::string& path) {
        pc.MakeDirectory(path);
        std::string hostPath = pc.Host(path);
        while (hostPath.ends_with('/')) hostPath.pop_back();
        if (GetParam() == Numbering::StandIn) host::NumberEachSpelling(hostPath);
        if (GetParam() == Numbering::PerFile || GetParam() == Numbering::StandIn) return true;
        const bool exfat = GetParam() == Numbering::Exfat || GetParam() == Numbering::ExfatBound;
        const bool bound = GetParam() == Numbering::ExfatBound || GetParam() == Numbering::Ext4FuseBound;
        const std::string image = pc.Host("fuse-" + std::to_string(mounts_.size()) + ".img");
        // The scratch folder holds the drives and the images, which a mount on it would hide: the drives
        // move onto a mount beside them, and their names lead there.
        const bool scratch = path.empty();
        const fs::path at = scratch ? pc.Host("fuse") : fs::path(hostPath);
        if (scratch) fs::create_directory(at);
        if (const std::string why = mounts_.emplace_back().Mount(
                image, at, exfat ? FuseDriver::Exfat : FuseDriver::Ext4, bound ? "Folder" : "");
            !why.empty()) {
            mounts_.pop_back();
            [&] { GTEST_SKIP() << why; }();
            return false;
        }
        if (scratch) {
            pc.launch.directory = at / fs::relative(pc.launch.directory, pc.Host(""));
            for (const std::string folder : {"c", "d", "home"}) {
                Sh("cp -a " + folder + " fuse/ && rm -r " + folder + " && ln -s fuse/" + folder + " " +
                   folder);
            }
            for (const auto& [variable, folder] : {std::pair{"PC_DRIVE_C", "c"},
                                                   {"PC_DRIVE_D", "d"},
                                                   {"LINTEL_HOME", "home"},
                                                   {"HOME", "home"}}) {
                pc.launch.environment[variable] = at / folder;
            }
        }
        return true;
    }

    // Where the whole file system of the last mount is seen.
    std::string Whole() const { return mounts_.back().Whole(); }

    // Leaves the bound folders of the last mount, and no mount of its whole file system.
    void HideWhole() { ASSERT_EQ(mounts_.back().HideWhole(), ""); }

    // What a file system that the kernel has kept nothing of would tell.
    void Forget() {
        for (FuseMount& mount : mounts_) EXPECT_EQ(mount.Remount(), "");
    }

private:
    std::list<FuseMount> mounts_;
};

// Drives that overlap through links, which exFAT cannot hold.
class LinkedDrivesTest : public NumberingTest {};
// Two spellings of one name, which only a file system that ignores case finds as one.
class SpellingsTest : public NumberingTest {};

// Two folders of one file system on FUSE, each bound as a drive.
class BoundFoldersTest : public NumberingTest {};

INSTANTIATE_TEST_SUITE_P(, NumberingTest,
                         ::testing::Values(Numbering::PerFile, Numbering::StandIn, Numbering::Exfat,
                                           Numbering::ExfatBound),
                         ::testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(, LinkedDrivesTest,
                         ::testing::Values(Numbering::PerFile, Numbering::StandIn, Numbering::Ext4Fuse,
                                           Numbering::Ext4FuseBound),
                         ::testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(, SpellingsTest,
                         ::testing::Values(Numbering::StandIn, Numbering::Exfat, Numbering::ExfatBound),
                         ::testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(, BoundFoldersTest,
                         ::testing::Values(Numbering::ExfatBound, Numbering::Ext4FuseBound),
                         ::testing::PrintToStringParamName());

TEST_F(CopyMoveTest, ATreeArrivesAsTheHostKnowsIt) {
    MakeAwkwardTree();
    Sh("chmod 555 c/work/Tree/locked");
    const AsOrdinaryUser user(pc);
    const std::string before = Inventory("c/work/Tree");

    pc.Run("+<F3>D:<Enter>");
    EXPECT_THAT(pc.Screen(), Shows(SUCCESS));
    EXPECT_EQ(Inventory("d/Tree"), before);
    EXPECT_EQ(Inventory("c/work/Tree"), before);
}

TEST_F(CopyMoveTest, ATreeIsMovedWithinADriveAndToAnother) {
    for (const auto& [typed, arrival] :
         {std::pair{"D:\\NEW\\ER", "d/new/er/Tree"}, {"\\NEW", "c/new/Tree"}}) {
        MakeAwkwardTree();
        const std::string before = Inventory("c/work/Tree");
        pc.Run(std::string("<Down><F4>") + typed + "<Enter>y");
        EXPECT_EQ(Inventory(arrival), before);
        EXPECT_THAT(pc.Names("c/work"), IsEmpty());
        EXPECT_EQ(lintel::DirEntryCount(), 1);
    }
}

TEST_F(CopyMoveTest, HolesStayHolesAndBytesCanGoThroughTheBuffer) {
    Sh("cd c/work && seq 900000 >sparse && truncate -s 20M sparse && seq 9 >>sparse && truncate -s 40M "
       "sparse");
    pc.Run("<End><F3>D:<Enter>");
    Sh("cmp c/work/sparse d/sparse && test $(du -k d/sparse | cut -f1) -lt 10000 && rm d/sparse");

    // Every other write fails: those in bulk, which come first.
    Sh("seq 20000 >c/work/sparse");
    host::InjectFileFaults([bulk = false](FileCall call, const std::string&) mutable {
        return call == FileCall::Write && (bulk = !bulk) ? IoResult::InvalidFunction : IoResult::Ok;
    });
    pc.Run("<End><F3>D:<Enter>");
    Sh("cmp c/work/sparse d/sparse");
}

TEST_P(LinkedDrivesTest, DestinationsThatAreRefused) {
    Prepare("");
    pc.Write("c/work/a/b/file");
    pc.Link("d/work", pc.Host("c/work"));
    pc.Link("d/inner", pc.Host("c/work/a/b"));
    pc.MakeDirectory("d/holder");
    pc.Link("d/holder/a", pc.Host("c/work/a"));
    pc.Write("d/file");
    pc.launch.environment["PC_DRIVE_F"] = pc.Host("c/work/a");
    const std::string before = Inventory("c");
    const std::pair<const char*, const char*> cases[] = {
        {"<Enter>", "No path was given."},
        {"Q:<Enter>", "Unable to access drive Q."},
        {"C:\\WORK<Enter>", "Destination path is the same as the source."},
        {"D:\\WORK<Enter>", "Destination path is the same as the source."},
        {"F:\\..\\<Enter>", "is contained within the source"},
        {"A\\B<Enter>", "is contained within the source"},
        {"D:\\INNER<Enter>", "is contained within the source"},
        {"D:\\HOLDER<Enter>", "A is already in place."},
        {"D:\\FILE\\X<Enter>y", "Unable to create path due to full disk or disk error."},
    };
    for (const auto& [typed, message] : cases) {
        pc.Run("<Down><F4>", typed);
        EXPECT_THAT(pc.Screen(), Shows(message)) << typed;
        EXPECT_EQ(Inventory("c"), before) << typed;
    }
}

// Like ramfs, the file systems keep no count of their blocks and report no room at all.
TEST_F(CopyMoveTest, AFileSystemWithoutASizeTakesWhatTheWriteTakes) {
    pc.Write("c/work/a", "contents");
    host::InjectSpaceReports([](const std::string&, host::SpaceReport& report) { report = {0, 0, 4096}; });
    pc.Run("<Down><F3>D:<Enter>");
    EXPECT_THAT(pc.Screens(), Not(Showed("INSUFFICIENT SPACE")));
    EXPECT_THAT(pc.Screens(), Not(Showed("bytes free")));
    EXPECT_EQ(pc.Read("d/a"), "contents");

    fs::remove(pc.Host("d/a"));
    pc.Fail(FileCall::Write, "/d/", IoResult::DiskFull);
    pc.Run("<Down><F3>D:<Enter><Space>");
    EXPECT_THAT(pc.Screens(), Showed("DISK FULL writing D:\\A."));
    EXPECT_FALSE(pc.Exists("d/a"));
}

// Between the listing and the copy, somebody puts a link to a private file in the place of a file.
TEST_F(CopyMoveTest, AFileThatBecameALinkIsNotReadThroughIt) {
    pc.Write("c/work/tree/file", "public");
    pc.Write("c/private", "private");
    bool swapped = false;
    Before(FileCall::Open, "tree/file", [&] {
        if (std::exchange(swapped, true)) return;
        fs::remove(pc.Host("c/work/tree/file"));
        fs::create_symlink(pc.Host("c/private"), pc.Host("c/work/tree/file"));
    });
    pc.Run("<Down><F3>D:<Enter><Esc>");
    EXPECT_TRUE(swapped);
    EXPECT_THAT(pc.Screens(), Showed("ERROR: Unable to read C:\\WORK\\TREE\\FILE."));
    EXPECT_FALSE(pc.Exists("d/tree/file"));
}

// F: stands for a mount of A\B, whose ".." leads out of the tree.
TEST_P(LinkedDrivesTest, ACopyNeverRunsIntoItself) {
    Prepare("");
    pc.Write("c/work/a/b/file");
    pc.launch.environment["PC_DRIVE_F"] = pc.Host("c/work/a/b");
    pc.Fail(FileCall::Status, "/..", IoResult::AccessDenied);
    pc.Run("<Down><F3>F:\\<Enter><Space>");
    EXPECT_THAT(pc.Screens(), Showed("is contained within the source"));
    EXPECT_FALSE(pc.Exists("c/work/a/b/a/b/a"));

    pc.StopFailing();
    pc.Link("c/work/way", "a");
    pc.Run("+<F4>WAY<Enter><Space><Space>");
    EXPECT_TRUE(fs::is_symlink(pc.Host("c/work/way")));
    EXPECT_TRUE(fs::is_directory(pc.Host("c/work/a/b")));
}

// The destination ignores case: a name that is looked up finds its twin, which may be a link. A move within
// the drive renames. Where each file has one number, the twin that is found comes of a hard link made as the
// name is looked up.
TEST_P(NumberingTest, CaseTwinsWhereCaseIsIgnoredAreNotMadeOne) {
    for (const std::string into : {"d", "c/new"}) {
        if (!Prepare(into)) return;
        for (const char* link : {"", "NOTES.TXT", "notes.txt"}) {
            for (const char* command : {"<F3>", "<F4>"}) {
                const std::string variant = into + ' ' + link + ' ' + command;
                Sh("rm -rf c/work && mkdir c/work && find " + into + " -mindepth 1 -delete");
                std::map<std::string, std::string> twins{{"NOTES.TXT", "upper"}, {"notes.txt", "lower"}};
                for (const auto& [name, contents] : twins) pc.Write("c/work/" + name, contents);
                if (*link) {
                    fs::remove(pc.Host("c/work/" + std::string(link)));
                    pc.Link("c/work/" + std::string(link), "elsewhere");
                    twins.erase(link);
                }
                if (GetParam() == Numbering::PerFile) {
                    host::InjectFileFaults([&](FileCall call, const std::string& path) {
                        for (const auto& [wanted, twin] :
                             {std::pair{"/notes.txt", "/NOTES.TXT"}, {"/NOTES.TXT", "/notes.txt"}}) {
                            if (call == FileCall::Status && path == pc.Host(into + wanted) &&
                                fs::exists(fs::symlink_status(pc.Host(into + twin))) &&
                                !fs::exists(fs::symlink_status(pc.Host(into + wanted)))) {
                                fs::create_hard_link(pc.Host(into + twin), pc.Host(into + wanted));
                            }
                        }
                        return IoResult::Ok;
                    });
                }
                pc.Run("+" + std::string(command) + (into == "d" ? "D:" : "\\NEW") + "<Enter>!");
                EXPECT_THAT(pc.Screens(), Not(Showed(SUCCESS))) << variant;
                // The second twin is refused for the first, not for a fault of the disk; exFAT holds no link.
                if (!*link) {
                    EXPECT_THAT(pc.Screens(), AllOf(Showed("File access denied."),
                                                    Not(Showed("disk error or other problem"))))
                        << variant;
                }
                if (std::string(command) == "<F4>") {
                    EXPECT_EQ(pc.Names("c/work").size(), 1u) << variant;
                }
                // Every twin is whole somewhere, and the one that went first is whole at the destination.
                std::multiset<std::string> found;
                for (const std::string& folder : {std::string("c/work"), into}) {
                    for (const std::string& name : pc.Names(folder)) {
                        found.insert(pc.Read(folder + '/' + name));
                    }
                }
                for (const auto& [name, contents] : twins) EXPECT_TRUE(found.contains(contents)) << variant;
                if (std::string(link) != "NOTES.TXT") {
                    const auto names = pc.Names(into);
                    EXPECT_TRUE(std::ranges::any_of(names, [&](const std::string& name) {
                        return pc.Read(into + '/' + name) == "upper";
                    })) << variant;
                }
                pc.StopFailing();
            }
        }
    }
}

TEST_P(LinkedDrivesTest, NothingIsMovedOntoItself) {
    Prepare("");
    pc.Write("c/work/data", "precious");
    pc.Write("d/real", "precious");
    pc.Link("d/data", pc.Host("c/work/data"));
    pc.Link("c/work/real", pc.Host("d/real"));
    pc.Run("+<F4>D:<Enter>");
    EXPECT_THAT(pc.Screen(), Shows("ERROR: Attempt to copy file onto itself."));
    EXPECT_EQ(pc.Read("d/data") + pc.Read("c/work/real"), "preciousprecious");

    // WORK\WORK would be merged into the very directory that is being moved.
    pc.Write("c/work/work/x", "outer");
    pc.Write("c/work/work/work/x", "inner");
    pc.Run("<Down><F4>\\<Enter><Space><Esc>");
    EXPECT_EQ(pc.Read("c/work/x") + pc.Read("c/work/work/work/x"), "outerinner");
    EXPECT_GT(lintel::IndexOfName("X"), 0);
}

// C: is a folder of a file system on FUSE and D: another, neither of which lies within the other; or, where
// the file system ignores case, C:'s folder spelt otherwise. Both with the whole file system mounted beside
// them, and with nothing but the mount table to spell their roots.
TEST_P(BoundFoldersTest, TwoBoundFoldersCopyIntoEachOther) {
    const bool ignoresCase = GetParam() == Numbering::ExfatBound;
    if (!Prepare("c")) return;
    for (const bool hidden : {false, true}) {
        for (const char* other : {"Other", "FOLDER"}) {
            const std::string where = std::string(other) + (hidden ? " alone" : "");
            Sh("find c -mindepth 1 -delete");
            const bool same = ignoresCase && std::string(other) == "FOLDER";
            Sh("mkdir -p '" + Whole() + "/" + other + "' && mount --bind '" + Whole() + "/" + other + "' d");
            Sh("find d -mindepth 1 -delete");
            pc.Write("c/f.txt", "there");
            pc.Write("c/tree/f.txt", "there");
            if (hidden) HideWhole();
            pc.launch.directory = pc.Host("c");
            pc.Run("+<F3>D:\\<Enter>");
            EXPECT_THAT(pc.Screens(), Showed(same ? "Destination path is the same as the source." : SUCCESS))
                << where;
            if (!same) {
                pc.launch.directory = pc.Host("d");
                pc.Run("+<F3>C:\\BACK<Enter>y");
                EXPECT_THAT(pc.Screens(), Showed(SUCCESS)) << where;
                EXPECT_EQ(pc.Read("c/back/tree/f.txt"), "there") << where;
                EXPECT_EQ(pc.Read("d/tree/f.txt"), "there") << where;
            }
            EXPECT_EQ(pc.Read("c/f.txt") + pc.Read("c/tree/f.txt"), "therethere") << where;
            Sh("umount d");
            if (hidden) Forget();
        }
    }
}

// C: holds PHOTOS, and D: is that directory spelt in lower case.
TEST_P(SpellingsTest, TwoSpellingsOfADirectoryAreOne) {
    if (!Prepare("x")) return;
    pc.Write("x/Photos/a.jpg", "picture");
    pc.launch.environment["PC_DRIVE_C"] = pc.Host("x");
    pc.launch.environment["PC_DRIVE_D"] = pc.Host("x/photos");
    const std::string before = Inventory("x");
    for (const char* command : {"<F3>", "<F4>"}) {
        pc.launch.directory = pc.Host("x/Photos");
        pc.Run(std::string("<End>") + command + "D:\\<Enter>");
        EXPECT_THAT(pc.Screens(), Showed("Destination path is the same as the source.")) << command;
        pc.launch.directory = pc.Host("x");
        pc.Run(std::string("<End>") + command + "D:\\<Enter><Space>");
        EXPECT_THAT(pc.Screens(), Showed("is contained within the source")) << command;
        EXPECT_EQ(Inventory("x"), before) << command;
    }
}

// D: spells C:'s directory in lower case. Beside it lies one that ends in a long s, which has the capital of
// s but is another name to exFAT, so that two names differ from D:'s only by case.
TEST_P(SpellingsTest, ALetterThatSharesItsCapitalMakesNoSecondSpelling) {
    if (!Prepare("x")) return;
    pc.Write("x/Photos/a.jpg", "picture");
    pc.Write("x/Photo\u017F/b.jpg", "other");
    pc.launch.environment["PC_DRIVE_C"] = pc.Host("x/Photos");
    pc.launch.environment["PC_DRIVE_D"] = pc.Host("x/photos");
    pc.launch.directory = pc.Host("x/Photos");
    const std::string before = Inventory("x");
    for (const char* command : {"<F3>", "<F4>"}) {
        pc.Run(std::string("<End>") + command + "D:\\<Enter>y");
        EXPECT_THAT(pc.Screens(), Showed("Destination path is the same as the source.")) << command;
        EXPECT_EQ(Inventory("x"), before) << command;
    }
}

// Both times are given, as some drivers take an access time that is left out as "now" for both.
TEST_P(SpellingsTest, CopiedAndMovedEntriesKeepTheirTimes) {
    if (!Prepare("d")) return;
    const dos::DateTime time{2001, 2, 3, 4, 5, 6};
    for (const char* path : {"c/work/file", "c/work/tree/inner"}) pc.Write(path, path);
    for (const char* path : {"c/work/file", "c/work/tree/inner", "c/work/tree"}) pc.SetTime(path, time);
    const auto modified = [&](const std::string& path) {
        return fs::last_write_time(pc.Host(path)).time_since_epoch().count();
    };
    const auto expected = modified("c/work/file");
    pc.Run("+<F3>D:\\COPY<Enter>y");
    pc.Run("+<F4>D:\\MOVED<Enter>y");
    Forget();
    for (const char* path : {"d/copy/file", "d/copy/tree", "d/copy/tree/inner", "d/moved/file",
                             "d/moved/tree", "d/moved/tree/inner"}) {
        EXPECT_EQ(modified(path), expected) << path;
    }
}

TEST_F(CopyMoveTest, OverwriteQuestions) {
    const struct {
        const char *answers, *contents;
        bool success;
    } cases[] = {
        {"yyyc", "newnewnew", true}, {"<Click 13,32>c", "newnewnew", true}, {"n!c", "oldnewnew", false},
        {"!a", "newnewold", false},  {"y<Esc>", "newoldold", false},
    };
    for (const auto& [answers, contents, success] : cases) {
        Sh("for f in a b c; do rm -f d/$f; printf new >c/work/$f; printf old >d/$f; done; chmod 444 d/c");
        pc.Run("+<F3>D:<Enter>", answers);
        EXPECT_EQ(Sh("cat d/a d/b d/c"), contents) << answers;
        EXPECT_EQ(::testing::Value(pc.Screens(), Showed(SUCCESS)), success) << answers;
    }
}

TEST_F(CopyMoveTest, MarksComeBackAndMayBeCleared) {
    pc.Write("c/work/a");
    pc.Run("<F3>");
    EXPECT_EQ(pc.Beeps(), 1);
    pc.Run("+<F3>D:<Enter><Space>");
    EXPECT_THAT(pc.Screen(), Shows("√ A"));
    pc.Run("+<F3>SUB<Enter>y-");
    EXPECT_FALSE(lintel::AnythingMarked());
    EXPECT_THAT(pc.Screen(), Shows("SUB         <DIR>"));
}

TEST_F(CopyMoveTest, AFailedOverwriteLeavesTheOldFile) {
    pc.Write("c/work/a", "new");
    const struct {
        FileCall call;
        IoResult result;
        const char *drive, *message;
    } cases[] = {
        {FileCall::Read, IoResult::ReadFault, "d", "ERROR reading C:\\WORK\\A."},
        {FileCall::Write, IoResult::WriteFault, "d", "ERROR writing D:\\OLD\\A."},
        {FileCall::Write, IoResult::DiskFull, "d", "Some files were not copied due to full disk."},
        {FileCall::Close, IoResult::WriteFault, "d", "ERROR copying C:\\WORK\\A."},
        {FileCall::Create, IoResult::WriteProtected, "d", "Disk is write-protected."},
        {FileCall::Rename, IoResult::WriteFault, "c", "ERROR moving A."},
    };
    for (const auto& [call, result, drive, message] : cases) {
        const std::string old = drive + std::string("/old");
        pc.Write(old + "/a", "old");
        pc.Run(
            "<End><F4>", [&] { pc.Fail(call, "", result); }, drive, ":\\OLD<Enter>y<Esc>");
        pc.StopFailing();
        EXPECT_THAT(pc.Screens(), Showed(message));
        EXPECT_THAT(pc.Screen(), Not(Shows("[ESC]")));
        EXPECT_THAT(pc.Names(old), ElementsAre("a"));
        EXPECT_EQ(pc.Read(old + "/a") + pc.Read("c/work/a"), "oldnew");
    }
}

TEST_F(CopyMoveTest, ARetryTakesUpWhatIsLeft) {
    Sh("cd c/work && mkdir tree && for f in tree/a tree/full tree/z a full z; do echo $f >$f; done");
    const auto makeRoom = [&] { pc.Fail(FileCall::Write, "d/full", IoResult::DiskFull); };
    pc.Fail(FileCall::Write, "full", IoResult::DiskFull);
    pc.Run(
        "+<F3>D:<Enter>", makeRoom, "<Space>", [&] { pc.StopFailing(); }, "<Space>");
    EXPECT_THAT(pc.Screens(), Showed("Disk full while copying directory."));
    EXPECT_THAT(pc.Screens(), Showed("Some files were not copied due to full disk."));
    EXPECT_THAT(pc.Screen(), Shows(SUCCESS));
    Sh("diff -r c/work d");
}

TEST_F(CopyMoveTest, AMoveToAnotherFileSystemOfTheDriveAsksOnce) {
    pc.Write("c/work/tree/a", "new");
    pc.Write("c/work/tree/sub/b", "new");
    pc.Write("c/tree/a", "old");
    pc.Fail(FileCall::Rename, "work", IoResult::NotSameDevice);
    pc.Run("<Down><F4>\\<Enter>y");
    EXPECT_EQ(pc.Read("c/tree/a") + pc.Read("c/tree/sub/b"), "newnew");
    EXPECT_THAT(pc.Names("c/work"), IsEmpty());
}

TEST_F(CopyMoveTest, ATreeWithOneBadEntryStaysInTheList) {
    pc.Write("c/work/tree/z", "last");
    Sh("mkfifo c/work/tree/pipe");
    pc.Run("+<F4>D:<Enter><Esc>");
    EXPECT_THAT(pc.Screens(), Showed("ERROR: Unable to read C:\\WORK\\TREE\\PIPE."));
    EXPECT_THAT(pc.Screen(), Shows("√ TREE"));
    EXPECT_THAT(pc.Screen(), Shows("1 file marked"));
    EXPECT_EQ(pc.Read("d/tree/z"), "last");
}

// DEAD stands for a mount whose server has gone.
TEST_F(CopyMoveTest, AnEntryThatCannotBeExaminedFailsOnlyItself) {
    pc.Write("c/work/tree/dead/x");
    pc.Write("c/work/tree/ok", "ok");
    pc.Fail(FileCall::Status, "tree/dead", IoResult::DriveNotReady);
    pc.Run("<Down><Enter>");
    EXPECT_THAT(pc.Screens(), Not(Showed("Unable to read directory.")));
    EXPECT_THAT(pc.Screen(), Shows("OK "));
    pc.Run("<Down><F4>D:<Enter><Esc>");
    EXPECT_THAT(pc.Screens(), Showed("ERROR: Unable to read C:\\WORK\\TREE\\DEAD."));
    EXPECT_EQ(pc.Read("d/tree/ok"), "ok");
    EXPECT_TRUE(pc.Exists("c/work/tree/dead/x"));
}

TEST_F(CopyMoveTest, ASourceThatChangesOrCannotBeDeletedStays) {
    const auto grow = [&] { std::ofstream(pc.Host("c/work/a"), std::ios::app) << "more"; };
    const auto shrink = [&] { fs::resize_file(pc.Host("c/work/a"), 1); };
    const std::pair<FileCall, std::function<void()>> cases[] = {
        {FileCall::Write, grow}, {FileCall::Write, shrink}, {FileCall::Sync, grow}};
    for (const auto& [call, change] : cases) {
        pc.Write("c/work/a", "text");
        Before(call, "/d/a", change);
        pc.Run("<End><F4>D:<Enter>");
        EXPECT_THAT(pc.Screen(), Shows("Some files were not copied"));
        EXPECT_TRUE(pc.Exists("c/work/a"));
        EXPECT_EQ(fs::remove(pc.Host("d/a")), call == FileCall::Sync);
    }

    pc.Fail(FileCall::Remove, "work/a", IoResult::WriteProtected);
    pc.Run("<End><F4>D:<Enter><Space>");
    EXPECT_THAT(pc.Screens(), Showed("write-protected disk or read-only medium."));
    EXPECT_GT(lintel::IndexOfName("A"), 0);
}

// While "Overwrite it?" is up, the tree is put aside and a link to another takes its name.
TEST_F(CopyMoveTest, AMoveTakesOnlyFromTheTreeThatItEntered) {
    Sh("mkdir -p c/work/old/a c/work/old/b c/keep/b d/old/a && touch c/work/old/a/f c/work/old/b/f "
       "c/keep/b/f "
       "d/old/a/f");
    pc.Run(
        "<Down><F4>D:<Enter>", [&] { Sh("mv c/work/old c/aside && ln -s ../keep c/work/old"); }, "y");
    EXPECT_THAT(pc.Screens(), Showed("Overwrite"));
    EXPECT_TRUE(pc.Exists("c/keep/b/f"));
    EXPECT_TRUE(pc.Exists("d/old/b/f"));
    EXPECT_FALSE(pc.Exists("c/aside/b/f"));
}

// While "Overwrite it?" is up, the destination is put aside and a link to another directory takes its name.
// The file goes into the directory that was asked about, and the other keeps its own.
TEST_F(CopyMoveTest, AFileGoesIntoTheDestinationThatItWasAskedAbout) {
    for (const std::string command : {"<F3>", "<F4>"}) {
        Sh("mkdir -p d/to c/private && echo new >c/work/f && echo old >d/to/f && echo private >c/private/f");
        pc.Run(
            "<Down>" + command + "D:\\TO<Enter>", [&] { Sh("mv d/to d/aside && ln -s ../c/private d/to"); },
            "y");
        EXPECT_THAT(pc.Screens(), Showed("Overwrite")) << command;
        EXPECT_EQ(pc.Read("c/private/f"), "private\n") << command;
        EXPECT_EQ(pc.Read("d/aside/f"), "new\n") << command;
        Sh("rm -rf d/to d/aside c/private c/work/f");
    }
}

// A read-only file with an access control list and an attribute of its own, and a private one, go to a
// directory that gives every new file more access by default.
TEST_F(CopyMoveTest, AttributesAndAccessListsArriveAndGiveNobodyMore) {
    Sh("cd c/work && echo a >private && chmod 640 private && echo r >r && setfattr -n user.kept -v yes r && "
       "setfacl -m u:daemon:r r && chmod 444 r && setfacl -d -m u:daemon:rw ../../d");
    const std::string xattrs = "getfattr -d -m '' private r";
    const AsOrdinaryUser user(pc);
    pc.Run("+<F3>D:<Enter>");
    EXPECT_THAT(pc.Screen(), Shows(SUCCESS));
    EXPECT_EQ(Sh("cd d && " + xattrs), Sh("cd c/work && " + xattrs));
    EXPECT_EQ(Sh("stat -c %a d/private d/r"), "640\n444\n");

    // One that cannot be set stops a move from taking the source away.
    pc.Fail(FileCall::SetExtended, "/d/", IoResult::AccessDenied);
    pc.Run("<End><F4>D:<Enter>y<Space>");
    EXPECT_THAT(pc.Screens(), Not(Showed(SUCCESS)));
    EXPECT_TRUE(pc.Exists("c/work/r"));
}

// The walk does not read the stored attributes of what it lists: each file brings its own.
TEST_F(CopyMoveTest, StoredAttributesArriveFromDeepInATree) {
    Sh(R"(mkdir -p c/work/Tree/sub && echo h >c/work/Tree/sub/hidden &&
          setfattr -n user.DOSATTRIB -v '"0x06"' c/work/Tree/sub/hidden)");
    pc.Run("+<F3>D:<Enter>");
    EXPECT_THAT(pc.Screen(), Shows(SUCCESS));
    EXPECT_EQ(Sh("getfattr --only-values -n user.DOSATTRIB d/Tree/sub/hidden"), "0x6");
}

// D: keeps no extended attributes. The group bits of a file with an access list are the list's mask.
TEST_F(CopyMoveTest, WithoutAccessListsTheGroupKeepsItsOwnRights) {
    Sh("cd c/work && echo g >group && chmod 640 group && setfacl -m u:daemon:rw group");
    pc.Fail(FileCall::SetExtended, "/d/", IoResult::InvalidFunction);
    pc.Run("<Down><F3>D:<Enter>");
    EXPECT_EQ(Sh("stat -c %a c/work/group d/group"), "660\n640\n");
}

TEST_F(CopyMoveTest, ASourceRewrittenDuringTheQuestionIsCopiedAsItIsNow) {
    pc.Write("c/work/a", "old");
    pc.Write("d/a", "backup");
    pc.Run(
        "<End><F3>D:<Enter>", [&] { pc.Write("c/work/a", "rewritten"); }, "y");
    EXPECT_THAT(pc.Screens(), Showed("Overwrite"));
    EXPECT_EQ(pc.Read("d/a"), "rewritten");
}

// Access that the source takes back during the question is not handed out by the copy.
TEST_F(CopyMoveTest, ASourceClosedDuringTheQuestionIsCopiedClosed) {
    for (const char* closing : {"chmod 600 c/work/a", "setfacl -x u:daemon c/work/a"}) {
        Sh("rm -f c/work/a && echo new >c/work/a && setfacl -m u:daemon:r c/work/a && chmod 640 c/work/a && "
           "echo old >d/a && chmod 640 d/a");
        pc.Run(
            "<End><F3>D:<Enter>", [&] { Sh(closing); }, "y");
        EXPECT_EQ(Sh("cat d/a && getfacl -cp d/a"), Sh("cat c/work/a && getfacl -cp c/work/a")) << closing;
    }
}

TEST_F(CopyMoveTest, EscAndCtrlBreakLeaveNoPartOfALargeFile) {
    Sh("mkdir c/work/tree && head -c 20M /dev/zero >c/work/tree/big");
    pc.Run(
        "<Down><F4>D:<Enter><Busy 4><Esc>", [&] { EXPECT_THAT(pc.Names("d/tree"), IsEmpty()); }, "<Esc>");
    EXPECT_THAT(pc.Screens(), Showed("User interrupt while copying directory."));

    fs::remove(pc.Host("d/tree"));
    EXPECT_EQ(pc.Run("<Down><F4>D:<Enter><Busy 4><Break><Space>"), 255);
    EXPECT_THAT(pc.Names("d/tree"), IsEmpty());
    EXPECT_EQ(fs::status(pc.Host("d/tree")).permissions(), fs::status(pc.Host("c/work/tree")).permissions());
    EXPECT_EQ(fs::file_size(pc.Host("c/work/tree/big")), 20u << 20);
}

// Each directory holds the next one and, listed after it, a file. Esc comes at the first look at the
// keyboard: the copy stops there, above the bottom, and makes nothing more.
TEST_F(CopyMoveTest, EscStopsACopyOnItsWayDown) {
    const std::string chain = Sh("printf 'level/%.0s' $(seq 12)");
    Sh("cd c/work && mkdir -p tree/" + chain +
       " && d=tree && for i in $(seq 13); do echo $i >$d/z; d=$d/level; done");
    const auto count = [&](const std::string& where) { return Sh("cd " + where + " && find . | wc -l"); };
    for (const char* key : {"<F3>", "<F4>"}) {
        SCOPED_TRACE(key);
        fs::remove_all(pc.Host("d/tree"));
        std::string made;
        pc.Run(
            std::string("<Down>") + key + "D:<Enter><Busy 1><Esc>", [&] { made = count("d"); }, "<Esc>");
        EXPECT_THAT(pc.Screens(), Showed("interrupt"));
        EXPECT_FALSE(pc.Exists("d/tree/" + chain));
        EXPECT_EQ(count("d"), made);
        EXPECT_EQ(count("c/work/tree"), "26\n");
    }
}

// From the n-th host call on, that call fails for that path. Some calls serve only the display or a second
// look, and then the move must be complete.
TEST_F(CopyMoveTest, AFaultAtAnyCallOfAMoveLosesNothingAndIsTold) {
    const std::vector<std::string> files = {"tree/a", "tree/sub/b", "z"};
    int told = 0;
    for (int faultAt = 1, calls = 1; calls >= faultAt; ++faultAt) {
        pc.StopFailing();
        for (const char* path : {"c/work/tree", "c/work/z", "d/tree", "d/z"}) fs::remove_all(pc.Host(path));
        for (const std::string& file : files) pc.Write("c/work/" + file, file);
        pc.Link("c/work/tree/link", "a");
        pc.Write("d/z", "old");

        calls = 0;
        bool closedWithBox = false;
        std::optional<std::pair<FileCall, std::string>> broken;
        const auto move = [&] {
            lintel::OpenDirectory("C:\\WORK\\");
            lintel::MarkAll();
            lintel::OverwriteAll = true;
            host::InjectFileFaults([&](FileCall call, const std::string& path) {
                if (++calls == faultAt) broken = {call, path};
                return broken == std::pair{call, path} ? IoResult::WriteFault : IoResult::Ok;
            });
            lintel::TransferMarked(false);
            pc.StopFailing();
            closedWithBox = lintel::SourceNotRemoved;
        };
        const bool waitsAtBox = pc.Call(move, "D:<Enter>") == TestPc::STILL_RUNNING;
        SCOPED_TRACE(broken ? std::to_string(int(broken->first)) + ' ' + broken->second : "no fault");

        for (const std::string& file : files) {
            EXPECT_TRUE(pc.Read("c/work/" + file) == file || pc.Read("d/" + file) == file) << file;
        }
        EXPECT_THAT(pc.Read("d/z"), ::testing::AnyOf("old", "z"));
        EXPECT_TRUE(fs::is_symlink(pc.Host("c/work/tree/link")) || fs::is_symlink(pc.Host("d/tree/link")));
        if (waitsAtBox || closedWithBox) {
            ++told;
            EXPECT_THAT(pc.Screens(), Not(Showed(SUCCESS)));
            calls = std::max(calls, faultAt + 1);
        } else {
            EXPECT_THAT(pc.Screen(), Shows(SUCCESS));
            EXPECT_THAT(pc.Names("c/work"), IsEmpty());
        }
    }
    EXPECT_GT(told, 50);
}

// D: ignores case. The second of two twins would replace the first, which the command has just written: the
// question names that one, and the refusal says why.
TEST_P(SpellingsTest, TheSecondTwinIsRefusedUnderTheNameOfTheEntryThatIsThere) {
    if (!Prepare("d")) return;
    for (const char* command : {"<F3>", "<F4>"}) {
        Sh("rm -rf c/work && mkdir c/work && find d -mindepth 1 -delete");
        pc.Write("c/work/NOTES.TXT", "upper");
        pc.Write("c/work/notes.txt", "lower");
        pc.Run("+" + std::string(command) + "D:<Enter>y");
        EXPECT_THAT(pc.Screens(), Showed("A file named NOTES.TXT exists in the destination path."))
            << command;
        EXPECT_THAT(pc.Screens(), Showed("ERROR creating D:\\NOTES.TXT.  File access denied.")) << command;
        EXPECT_THAT(pc.Screens(), Not(Showed("disk error or other problem"))) << command;
        EXPECT_EQ(pc.Read("d/NOTES.TXT"), "upper") << command;
        EXPECT_EQ(pc.Read("c/work/notes.txt"), "lower") << command;
    }
}

}  // namespace
}  // namespace tests
