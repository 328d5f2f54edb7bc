/*
 * Exercises drives that are host directories: how host names become DOS names and back, how files
 * are saved and copied, and how links, permissions and attributes come through. A test arranges
 * host files through pc or std::filesystem, runs DOS calls inside OnPc, and compares both views.
 * Aliases last for one program run, so tests that depend on them stay within one OnPc body or
 * start a second on purpose. The save tests inject faults or take permissions away to steer a save
 * between its two ways, a new file in place of the old and writing over the old one. Tests about
 * permissions run as an ordinary user, because root is not bound by them.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>

#include "platform/base/names.h"
#include "platform/dos/copying.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/files.h"
#include "platform/dos/host_paths.h"
#include "tests/support/dos_files.h"
#include "tests/support/test_pc.h"

namespace tests {
namespace {

namespace fs = std::filesystem;
using namespace dos;
using host::FileCall;

// Tests that turn to root for a step go back to this user afterwards.
constexpr uid_t NOBODY_ID = 65534;
constexpr gid_t DAEMON_GROUP = 1;

class HostDriveTest : public PcTest {
protected:
    // Unless a test sets launch.directory, bodies start in C:\, so a bare LINK is C:\LINK.
    void OnPc(const std::function<void()>& body) { EXPECT_EQ(pc.RunProgram({"test", body}), 0); }

    // The DOS name of the file in C:\ that has these contents.
    static std::string NameHolding(const std::string& contents) {
        // Opening each file by its listed name also tests that the name leads back to the file.
        // The first match is returned, so the contents have to be unique, and "(none)" cannot be
        // mistaken for a DOS name.
        for (const FileInfo& entry : Search("C:\\*.*").entries) {
            if (Contents("C:\\" + entry.name) == contents) return entry.name;
        }
        return "(none)";
    }

    // Follows links, so for a link this is the mode of its target.
    int Mode(std::string_view path) const {
        return static_cast<int>(fs::status(pc.Host(path)).permissions());
    }
};

TEST_F(HostDriveTest, EveryHostNameGetsAShortNameOfItsOwn) {
    const std::vector<std::string> names = {"ReadMe.txt",
                                            "a long name.text",
                                            "caf\xC3\xA9",
                                            "bad\xFF\xFE",
                                            ".profile",
                                            "-n",
                                            std::string(255, 'x'),
                                            "Makefile",
                                            "makefile",
                                            "con",
                                            "nul.txt",
                                            "a.b.c",
                                            "dot.",
                                            "...",
                                            "a\\b",
                                            "c:",
                                            "*",
                                            "line\nbreak"};
    // Each file holds its own host name, so the test can tell which file a DOS name reached
    // without knowing its alias.
    for (const std::string& name : names) pc.Write("./c/" + name, name);

    OnPc([&] {
        std::set<std::string> found;
        for (const FileInfo& entry : Search("C:\\*.*").entries) {
            EXPECT_TRUE(IsShortName(entry.name)) << entry.name;
            // Opening in lower case shows that case does not matter in DOS names.
            found.insert(Contents("c:\\" + LowerCase(entry.name)));
        }
        EXPECT_THAT(found, ::testing::UnorderedElementsAreArray(names));
        EXPECT_EQ(NameHolding("ReadMe.txt"), "README.TXT");
        // A host file named after a device keeps its plain name and can still be read.
        EXPECT_EQ(NameHolding("con"), "CON");
        // Makefile and makefile both spell MAKEFILE, so this one is listed by an alias.
        EXPECT_THAT(NameHolding("makefile"), ::testing::MatchesRegex("MAKE~..."));
        EXPECT_THAT(NameHolding("a long name.text"), ::testing::MatchesRegex("ALON~...\\.TEX"));
    });
}

TEST_F(HostDriveTest, AnAliasNeverComesToMeanAnotherFile) {
    pc.Write("c/report of june.pdf", "june");
    // Declared outside the body, because the second run compares with the alias of the first.
    std::string alias;
    OnPc([&] {
        alias = NameHolding("june");
        fs::remove(pc.Host("c/report of june.pdf"));
        // The new host file is spelled exactly like the alias that the removed file had.
        pc.Write("c/" + LowerCase(alias), "impostor");

        EXPECT_NE(NameHolding("impostor"), alias);
        // Within the same run the alias still stands for the removed file, so erasing it finds
        // nothing instead of deleting the impostor.
        EXPECT_EQ(Erase("C:\\" + alias), IoResult::FileNotFound);
    });

    // In a new run a real 8.3 name keeps its name, and the alias gives way.
    pc.Write("c/report of june.pdf", "june");
    OnPc([&] {
        EXPECT_EQ(NameHolding("impostor"), alias);
        EXPECT_NE(NameHolding("june"), "(none)");
    });
}

TEST_F(HostDriveTest, AFileTakesItsOwnNameBackOnceItsTwinHasGone) {
    pc.Write("c/Makefile", "upper");
    pc.Write("c/makefile", "lower");
    pc.Write("c/sub/makefile", "copy");
    OnPc([&] {
        const std::string upper = NameHolding("upper");
        const std::string lower = NameHolding("lower");
        EXPECT_THAT(lower, ::testing::MatchesRegex("MAKE~..."));
        // The name that both spell, typed, is shown as the one of the two that it reaches.
        EXPECT_EQ(ListedPath("C:\\MAKEFILE"), "C:\\" + lower);
        EXPECT_EQ(Erase("C:\\" + upper), IoResult::Ok);

        // With the twin gone, only one host name spells MAKEFILE, and the listing can use it
        // again.
        EXPECT_EQ(NameHolding("lower"), "MAKEFILE");
        // A copy from SUB would replace the remaining file, so it has to be offered that file's
        // name.
        EXPECT_EQ(NameOfCopy(*Describe("C:\\SUB\\MAKEFILE"), "C:\\"), "MAKEFILE");
        // The alias still means the file that it meant, and that of the deleted twin means nothing.
        EXPECT_EQ(Contents("C:\\" + lower), "lower");
        EXPECT_EQ(Erase("C:\\" + upper), IoResult::FileNotFound);
    });
}

TEST_F(HostDriveTest, AFileGivesUpItsOwnNameToATwinThatAppears) {
    pc.Write("c/makefile", "lower");
    pc.Write("c/sub/makefile", "copy");
    OnPc([&] {
        // This listing ties MAKEFILE to the lower case file before the twin exists, which the
        // checks on contents and copying below depend on.
        EXPECT_EQ(NameHolding("lower"), "MAKEFILE");
        pc.Write("c/Makefile", "upper");

        // Neither may be listed under the name that both spell, or the user would take it for the other.
        EXPECT_THAT(NameHolding("lower"), ::testing::MatchesRegex("MAKE~..."));
        EXPECT_THAT(NameHolding("upper"), ::testing::MatchesRegex("MAKE~..."));
        // It still means the file that it meant, and a copy that would replace it asks by its alias.
        EXPECT_EQ(Contents("C:\\MAKEFILE"), "lower");
        EXPECT_EQ(NameOfCopy(*Describe("C:\\SUB\\MAKEFILE"), "C:\\"), NameHolding("lower"));
        EXPECT_EQ(ListedPath("C:\\MAKEFILE"), "C:\\" + NameHolding("lower"));
    });
}

// A copy of the directory hands out the names in the order of the listing: the first twin to arrive takes the
// name that both spell.
TEST_F(HostDriveTest, TwinsAreListedByTheirHostNamesWhicheverTheHostGivesFirst) {
    // Half are made lower case first, so that some pair comes lower case first whatever order the host keeps.
    std::vector<std::string> names;
    for (int i = 0; i < 16; ++i) {
        const std::string upper = "TWIN" + std::to_string(i) + ".TXT";
        // Odd numbers are written upper case first, even ones lower case first.
        for (const std::string& name : {i % 2 ? upper : LowerCase(upper), i % 2 ? LowerCase(upper) : upper}) {
            pc.Write("c/" + name, name);
            names.push_back(name);
        }
    }
    // Sorts by the name both twins spell and then by host name, so TWIN0.TXT comes directly before
    // twin0.txt, capitals being lower in ASCII.
    std::ranges::sort(names, {}, [](const std::string& name) { return std::pair(UpperCase(name), name); });
    OnPc([&] {
        std::vector<std::string> listed;
        for (const FileInfo& entry : Search("C:\\*.*").entries) {
            listed.push_back(entry.hostName);
            // Called for its effect, not its result: it gives out the name on D:, although no file
            // is ever copied there.
            NameOfCopy(entry, "D:\\");
        }
        EXPECT_EQ(listed, names);
        for (int i = 0; i < 16; ++i) {
            const std::string upper = "TWIN" + std::to_string(i) + ".TXT";
            // The upper case twin came first in the listing, so the plain name on D: must stand
            // for its spelling.
            EXPECT_EQ(HostPathOf("D:\\" + upper), pc.Host("d/" + upper));
        }
    });
}

TEST_F(HostDriveTest, ATypedNameLeavesItsFileFreeToBeSpelledAnew) {
    pc.Write("c/notes/a", "a");
    OnPc([&] {
        EXPECT_EQ(ListedPath("C:\\NOTES\\A"), "C:\\NOTES\\A");
        // Only the case changes, so the DOS name stays the same. If NOTES were still held for the
        // old spelling, the directory would have to appear under an alias.
        fs::rename(pc.Host("c/notes"), pc.Host("c/NOTES"));
        EXPECT_EQ(Search("C:\\*.*").entries.at(0).name, "NOTES");
        EXPECT_EQ(Contents("C:\\NOTES\\A"), "a");
    });
}

TEST_F(HostDriveTest, MasksMatchTheHostNameToo) {
    for (const char* name : {"index.html", "Photo 1.jpeg", "CHANGELOG.md", "a.htm"})
        pc.Write(std::string("c/") + name);
    OnPc([&] {
        // Every name is followed by a bar, so one comparison checks names, number and order.
        const auto found = [](const char* pattern) {
            std::string names;
            for (const FileInfo& entry : Search(pattern).entries) names += entry.hostName + '|';
            return names;
        };
        // An extension of four letters fits no 8.3 name, so this match can only come from the host
        // name.
        EXPECT_EQ(found("C:\\*.HTML"), "index.html|");
        EXPECT_EQ(found("C:\\*.jpeg"), "Photo 1.jpeg|");
        EXPECT_EQ(found("C:\\CHANGELOG.MD"), "CHANGELOG.md|");
        // The alias of index.html, INDE~XXX.HTM, matches as well.
        EXPECT_EQ(found("C:\\*.HTM"), "a.htm|index.html|");
    });
}

TEST_F(HostDriveTest, TypedNamesAreCreatedInLowerCaseAndNeverCut) {
    pc.Write("c/Documents/Old.TXT");
    OnPc([&] {
        // The erased Old.TXT must not pass its spelling on: the same typed name next creates
        // old.txt.
        EXPECT_EQ(Erase("C:\\DOCUMENTS\\OLD.TXT"), IoResult::Ok);
        EXPECT_EQ(Store("C:\\DOCUMENTS\\OLD.TXT", "", CreateMode::New), IoResult::Ok);
        // Eleven letters are more than DOS allows, yet the host directory gets all of them.
        EXPECT_EQ(MakeDirectory("C:\\DOCUMENTS\\PHOTOGRAPHS"), IoResult::Ok);
        EXPECT_EQ(MakeDirectory("C:\\A*"), IoResult::PathNotFound);
        // In the pattern the dot after C: stands for the backslash. Documents has nine letters, so
        // it is listed by an alias.
        EXPECT_THAT(ListedPath("documents\\"), ::testing::MatchesRegex("C:.DOCU~...\\\\"));
    });
    EXPECT_THAT(pc.Names("c/Documents"), ElementsAre("old.txt", "photographs"));
}

TEST_F(HostDriveTest, ACopyKeepsTheHostNameAndDetails) {
    pc.Write("c/Run.sh", "new");
    pc.Write("d/run.sh", "twin");
    fs::permissions(pc.Host("c/Run.sh"), fs::perms(0550));
    // Earlier than 1980, where DOS dates begin, so the DOS view and the host's must differ: DOS
    // shows 1 January 1980, while the copied host file keeps 1975.
    pc.SetTime("c/Run.sh", {1975, 1, 2});

    OnPc([&] {
        // RUN.SH on D: already belongs to run.sh, so this must be another, unused name.
        const std::string target = "D:\\" + NameOfCopy(*Describe("C:\\RUN.SH"), "D:\\");
        File source;
        FileDetails details;
        OutputFile copy;
        source.Open("C:\\RUN.SH");
        source.Details(details);
        EXPECT_FALSE(Describe(target));
        // The details carry the host name, mode and time to the copy; the target is only an alias,
        // which must not become the name on the host.
        copy.Create(target, CreateMode::New, &details);
        copy.Write(source.ReadAt(0, 100));
        EXPECT_EQ(copy.Commit(), IoResult::Ok);
        EXPECT_EQ(Describe(target)->time, PackTime({1980, 1, 1}));
    });

    EXPECT_EQ(pc.Read("d/run.sh"), "twin");
    EXPECT_EQ(pc.Read("d/Run.sh"), "new");
    EXPECT_EQ(Mode("d/Run.sh"), 0550);
    EXPECT_EQ(fs::last_write_time(pc.Host("d/Run.sh")), fs::last_write_time(pc.Host("c/Run.sh")));
}

// What a save of contents read from the file needs to know of it.
FileDetails ReadToSave(const std::string& path) {
    // Returns what HoldToSave recorded, to be handed to SaveRead or LeadsToAnotherFile later,
    // after the test has changed the files.
    File file;
    FileDetails details;
    file.Open(path);
    EXPECT_EQ(file.HoldToSave(details), IoResult::Ok) << path;
    return details;
}

IoResult SaveRead(const std::string& path, std::string_view contents, const FileDetails& loaded) {
    // Results of Create and Write are not looked at, so a failure in either has to come out of
    // Commit.
    OutputFile file;
    file.Create(path, CreateMode::Save, &loaded);
    file.Write(contents);
    return file.Commit();
}

TEST_F(HostDriveTest, SavingGoesThroughALinkAndKeepsThePermissions) {
    pc.Write("d/Real File", "old");
    fs::permissions(pc.Host("d/Real File"), fs::perms(0750));
    pc.Link("c/link", "../d/Real File");

    OnPc([&] {
        const FileDetails loaded = ReadToSave("LINK");
        // The link leads to the very file that was read, so going through it is no change of file.
        EXPECT_FALSE(LeadsToAnotherFile("LINK", loaded));
        EXPECT_EQ(SaveRead("LINK", "new", loaded), IoResult::Ok);
    });

    // The new contents replace the target, and the link itself stays a link.
    EXPECT_TRUE(fs::is_symlink(pc.Host("c/link")));
    EXPECT_EQ(pc.Read("d/Real File"), "new");
    EXPECT_EQ(Mode("d/Real File"), 0750);
}

// After the file was read, its name, or the file that its link leads to, has been given to another file: a
// link to a private one, or a file that somebody else can read and keeps a name of. The save replaces the
// name with a file of the read one's permissions, and where it would have to go in place it is refused.
// The other file stays as it was, whatever it holds.
TEST_F(HostDriveTest, ASaveGoesIntoNoOtherFileThatHasTakenTheNameSinceTheFileWasRead) {
    enum class Planted { Link, File, FileBehindTheLink };
    for (const Planted planted : {Planted::Link, Planted::File, Planted::FileBehindTheLink}) {
        for (const bool inPlace : {false, true}) {
            // With "old" the other file holds just what was read, so comparing contents cannot
            // tell the two apart.
            for (const std::string theirs : {"old", "private"}) {
                const bool behind = planted == Planted::FileBehindTheLink;
                const std::string read = behind ? "d/real" : "c/notes";
                pc.Write(read, "old");
                fs::permissions(pc.Host(read), fs::perms(0640));
                if (behind) pc.Link("c/notes", "../d/real");
                const int mode = planted == Planted::Link ? 0600 : 0666;
                // Only a save in place needs this, as a read-only directory does not stop root.
                // The optional ends the change of user with each round.
                const std::optional<AsOrdinaryUser> user =
                    inPlace ? std::optional<AsOrdinaryUser>(pc) : std::nullopt;
                OnPc([&] {
                    const FileDetails loaded = ReadToSave("NOTES");
                    // From here to SaveRead the name changes hands, between the reading and the
                    // saving.
                    fs::remove(pc.Host(read));
                    pc.Write("d/other", theirs);
                    fs::permissions(pc.Host("d/other"), fs::perms(mode));
                    if (planted == Planted::Link) pc.Link("c/notes", "../d/other");
                    // The hard link leaves d/other as a second name, so anything written into the
                    // planted file would show up there.
                    if (planted != Planted::Link) fs::create_hard_link(pc.Host("d/other"), pc.Host(read));
                    // Without write permission on the directory no new file can take the name,
                    // which leaves only writing in place.
                    if (inPlace) fs::permissions(pc.Host("c"), fs::perms(0555));
                    EXPECT_TRUE(LeadsToAnotherFile("NOTES", loaded));
                    EXPECT_EQ(SaveRead("NOTES", "new", loaded),
                              inPlace ? IoResult::AccessDenied : IoResult::Ok);
                    // Opened again so that the files can be removed at the end of the round.
                    fs::permissions(pc.Host("c"), fs::perms(0755));
                });
                const std::string label =
                    std::to_string(static_cast<int>(planted)) + ' ' + theirs + (inPlace ? " in place" : "");
                EXPECT_EQ(pc.Read("d/other"), theirs) << label;
                EXPECT_EQ(Mode("d/other"), mode) << label;
                if (!inPlace) {
                    // The name is now a plain file with the new contents and the 0640 of the file
                    // that was read, not the mode of the planted one.
                    EXPECT_FALSE(fs::is_symlink(pc.Host("c/notes"))) << label;
                    EXPECT_EQ(pc.Read("c/notes"), "new") << label;
                    EXPECT_EQ(Mode("c/notes"), 0640) << label;
                }
                // Each round plants the same names again. Removing a name that this round did not
                // create does nothing.
                fs::remove(pc.Host("c/notes"));
                fs::remove(pc.Host("d/real"));
                fs::remove(pc.Host("d/other"));
            }
        }
    }
}

TEST_F(HostDriveTest, AFileThatVanishedIsSavedUnderItsNameAndMode) {
    pc.Write("c/ReadMe.md", "old");
    fs::permissions(pc.Host("c/ReadMe.md"), fs::perms(0600));
    OnPc([&] {
        const FileDetails loaded = ReadToSave("C:\\README.MD");
        // From now on the spelling ReadMe.md and the mode exist only in the loaded details, and
        // the save must take them from there.
        fs::remove(pc.Host("c/ReadMe.md"));
        // A missing file is not another file.
        EXPECT_FALSE(LeadsToAnotherFile("C:\\README.MD", loaded));
        EXPECT_EQ(SaveRead("C:\\README.MD", "new", loaded), IoResult::Ok);
    });
    EXPECT_THAT(pc.Names("c"), ElementsAre("ReadMe.md"));
    EXPECT_EQ(Mode("c/ReadMe.md"), 0600);
}

TEST_F(HostDriveTest, NeitherASaveNorAReplacementGivesAnybodyMoreAccess) {
    pc.Write("c/saved", "old");
    pc.Write("c/replaced", "old");
    fs::permissions(pc.Host("c/saved"), fs::perms(0640));
    fs::permissions(pc.Host("c/replaced"), fs::perms(0600));
    // A default ACL is inherited by new files in the directory, so a save that creates its file
    // here would let daemon in unless it takes that entry out.
    Shell("setfacl -d -m u:daemon:rw " + pc.Host("c").native());
    OnPc([&] {
        EXPECT_EQ(Store("SAVED", "new", CreateMode::Save), IoResult::Ok);
        // As from a diskette, which knows nothing of permissions.
        const FileDetails model{.time = PackTime({1999, 1, 2})};
        OutputFile file;
        file.Create("REPLACED", CreateMode::Replace, &model);
        EXPECT_EQ(file.Commit(), IoResult::Ok);
    });
    // With no match grep prints 0 but exits with 1, hence the || true.
    EXPECT_EQ(
        Shell("cd " + pc.Host("c").native() + " && getfacl -cp saved replaced | grep -c daemon || true"),
        "0\n");
    EXPECT_EQ(Mode("c/saved"), 0640);
    EXPECT_EQ(Mode("c/replaced"), 0600);
}

TEST_F(HostDriveTest, ASaveOutsideTheFilesGroupGivesThatGroupsRightsToNobody) {
    if (geteuid() != 0) GTEST_SKIP() << "needs a group that the user is not in";
    pc.Write("c/shared", "old");
    // The file is prepared as root, since only root can give it to a group that the user is not
    // in; then the save runs as that user again.
    const AsOrdinaryUser user(pc);
    ASSERT_EQ(seteuid(0), 0);
    ASSERT_EQ(chown(pc.Host("c/shared").c_str(), NOBODY_ID, DAEMON_GROUP), 0);
    ASSERT_EQ(chmod(pc.Host("c/shared").c_str(), 0664), 0);
    ASSERT_EQ(seteuid(NOBODY_ID), 0);
    OnPc([&] { EXPECT_EQ(Store("SHARED", "new", CreateMode::Save), IoResult::Ok); });
    struct stat saved {};
    ASSERT_EQ(stat(pc.Host("c/shared").c_str(), &saved), 0);
    EXPECT_NE(saved.st_gid, DAEMON_GROUP);
    // 0664 becomes 0644: the new file has another group, whose rights drop from 6 to 4, the same
    // as everybody's.
    EXPECT_EQ(saved.st_mode & 0777, 0644u);
}

// Files that the kernel makes up say that they are empty.
TEST_F(HostDriveTest, AFileThatSaysItIsEmptyIsCopiedWhole) {
    // Everything under /proc/PID reports size 0, so a copy that went by the size would come out
    // empty.
    pc.launch.environment["PC_DRIVE_F"] = "/proc/" + std::to_string(getpid());
    OnPc([&] {
        FileCopy copy;
        // Open, Create, CopyPiece until Finished and then Commit is the order of a copy. Pieces of
        // 100 bytes make it take several rounds.
        EXPECT_EQ(copy.Open(Locate("F:\\STATUS"), host::Links::Keep), IoResult::Ok);
        EXPECT_EQ(copy.Create(Locate("C:\\STATUS"), CreateMode::New, Durability::Cached), IoResult::Ok);
        while (!copy.Finished()) ASSERT_EQ(copy.CopyPiece(100), IoResult::Ok);
        EXPECT_EQ(copy.Commit(0), IoResult::Ok);
    });
    EXPECT_THAT(pc.Read("c/status"), HasSubstr("Name:"));
}

TEST_F(HostDriveTest, AFailedSaveLeavesTheOldFileAndNothingElse) {
    pc.Write("C:\\A.TXT", "old");
    // One round for each kind of host call that is made to fail. After each, the old contents are
    // there and a.txt is alone in the directory, so no unfinished file stays behind.
    for (const FileCall call : {FileCall::Create, FileCall::Write, FileCall::SetDetails, FileCall::Sync,
                                FileCall::Close, FileCall::Rename}) {
        // Limited to paths within C:, so that files elsewhere are not affected.
        pc.Fail(call, "/c/");
        OnPc([&] { EXPECT_EQ(Store("A.TXT", "new", CreateMode::Save), IoResult::WriteFault); });
        EXPECT_EQ(pc.Read("C:\\A.TXT"), "old");
        EXPECT_THAT(pc.Names("c"), ElementsAre("a.txt"));
    }
}

// In a directory that the user may not write, the file itself takes the new contents, or keeps the old.
TEST_F(HostDriveTest, ASaveThatCannotReplaceTheFileWritesOverItOnceThereIsRoom) {
    // Each row gives what reserving and writing return, the new contents, the expected result and
    // what the file then holds. "old file" has 8 bytes, so the 18 of "longer than before" need
    // more room and the 3 of "new" do not.
    const struct {
        IoResult reserve, write;
        std::string contents;
        IoResult result;
        std::string after;
    } cases[] = {
        {IoResult::Ok, IoResult::Ok, "longer than before", IoResult::Ok, "longer than before"},
        {IoResult::Ok, IoResult::Ok, "new", IoResult::Ok, "new"},
        {IoResult::DiskFull, IoResult::Ok, "longer than before", IoResult::DiskFull, "old file"},
        // Where the file system keeps no reservations.
        {IoResult::InvalidFunction, IoResult::Ok, "longer than before", IoResult::Ok, "longer than before"},
        {IoResult::InvalidFunction, IoResult::Ok, "new", IoResult::Ok, "new"},
        {IoResult::InvalidFunction, IoResult::DiskFull, "longer than before", IoResult::DiskFull, "old file"},
    };
    // An unchanged inode proves that the file was written over and not replaced by a new one.
    const auto inode = [&] {
        struct stat found {};
        EXPECT_EQ(stat(pc.Host("c/a.txt").c_str(), &found), 0);
        return found.st_ino;
    };
    pc.Write("c/a.txt");
    const AsOrdinaryUser user(pc);
    const ino_t original = inode();
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    for (const auto& [reserve, write, contents, result, after] : cases) {
        pc.Write("c/a.txt", "old file");
        // Set after the preparing write, so that any later write to the file shows in its time.
        fs::last_write_time(pc.Host("c/a.txt"), longAgo);
        // No file can be created in the directory now, which forces the save to go in place.
        fs::permissions(pc.Host("c"), fs::perms(0555));
        host::InjectFileFaults([&](FileCall call, const std::string& path) {
            if (path.find("/c/") == path.npos) return IoResult::Ok;
            return call == FileCall::Reserve ? reserve : call == FileCall::Write ? write : IoResult::Ok;
        });
        OnPc([&] { EXPECT_EQ(Store("A.TXT", contents, CreateMode::Save), result) << contents; });
        pc.StopFailing();
        fs::permissions(pc.Host("c"), fs::perms(0755));

        EXPECT_EQ(pc.Read("c/a.txt"), after) << contents;
        // A file that keeps its old contents keeps its time too, and does not look changed.
        EXPECT_EQ(fs::last_write_time(pc.Host("c/a.txt")) == longAgo, result != IoResult::Ok) << contents;
        EXPECT_EQ(inode(), original);
        EXPECT_THAT(pc.Names("c"), ElementsAre("a.txt"));
    }
}

// On a full ext4 disk, a reservation that fails keeps the blocks that it found until the file's size is set
// again; a save in place that finds no room takes none, also as a remount shows.
TEST_F(HostDriveTest, ASaveInPlaceThatFindsNoRoomGivesBackWhatItReserved) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may mount an ext4 image";
    const std::string image = pc.Host("").parent_path().native() + "-ext4.img";
    const std::string at = pc.Host("e").native();
    fs::create_directory(at);
    const std::string mount = "PATH=$PATH:/usr/sbin:/sbin; mount -o loop '" + image + "' '" + at + "'";
    // Prints yes only if all steps worked, and otherwise the test is skipped. With -m 0 ext4 keeps
    // no blocks back for root, so full means the same for every user.
    const std::string mounted = Shell("PATH=$PATH:/usr/sbin:/sbin; { truncate -s 2M '" + image +
                                      "' && mkfs.ext4 -q -F -m 0 -b 1024 '" + image + "' && " + mount +
                                      "; } >/dev/null 2>&1 && echo yes || true");
    if (mounted != "yes\n") GTEST_SKIP() << "cannot mount an ext4 image on a loop device";
    // Declared before user, so it is destroyed after it, and the change of user has ended by the
    // time of the umount. The lazy umount is for a mount that is still busy.
    struct Unmount {
        std::string at, image;
        ~Unmount() {
            Shell("umount '" + at + "' || umount -l '" + at + "'");
            fs::remove(image);
        }
    } unmount{at, image};
    // The sync comes first because ext4 allocates blocks late, and the count would otherwise lag
    // behind.
    const auto freeBlocks = [&] { return Shell("sync; stat -f -c %f '" + at + "'"); };

    std::ofstream(at + "/a.txt") << "old";
    // dd runs until the disk is full, and cutting 40K off the filler leaves a little room: enough
    // for a reservation to take some blocks, too little for the 100,000 bytes of the save.
    Shell("dd if=/dev/zero of='" + at + "/filler' bs=1k 2>/dev/null || true; truncate -s -40K '" + at +
          "/filler'");
    pc.launch.environment["PC_DRIVE_E"] = at;
    const AsOrdinaryUser user(pc);
    fs::permissions(at, fs::perms(0555));
    // Taken just before the save; both later counts must equal it.
    const std::string before = freeBlocks();
    OnPc([&] {
        File read;
        read.Open("E:\\A.TXT");
        EXPECT_EQ(read.Size(), 3);
        read.Close();
        EXPECT_EQ(Store("E:\\A.TXT", std::string(100'000, 'x'), CreateMode::Save), IoResult::DiskFull);
    });
    EXPECT_EQ(freeBlocks(), before);
    EXPECT_EQ(pc.Read("e/a.txt"), "old");
    // Mounting needs root, and the test then goes back to the ordinary user.
    ASSERT_EQ(seteuid(0), 0);
    Shell("umount '" + at + "' && " + mount);
    ASSERT_EQ(seteuid(NOBODY_ID), 0);
    EXPECT_EQ(freeBlocks(), before);
    fs::permissions(at, fs::perms(0755));
}

TEST_F(HostDriveTest, NothingIsReplacedSilently) {
    pc.Write("c/a", "a");
    pc.Write("c/B", "b");
    // The link leads nowhere, but its name is taken: neither a rename nor a new file may use it.
    pc.Link("c/dangling", "nowhere");
    OnPc([&] {
        EXPECT_EQ(Rename("A", "B"), IoResult::AccessDenied);
        EXPECT_EQ(Rename("A", "DANGLING"), IoResult::AccessDenied);
        EXPECT_EQ(Store("B", "x", CreateMode::New), IoResult::AccessDenied);
        EXPECT_EQ(Store("DANGLING", "x", CreateMode::Private), IoResult::AccessDenied);
        // A rename does not cross drives, so a caller that wants to move the file has to copy it.
        EXPECT_EQ(Rename("A", "D:\\A"), IoResult::NotSameDevice);
    });
    EXPECT_THAT(pc.Names("c"), ElementsAre("B", "a", "dangling"));
    EXPECT_EQ(pc.Read("c/B"), "b");
}

TEST_F(HostDriveTest, LinksAndSpecialFilesAreListedAsLeaves) {
    pc.Write("d/kept");
    pc.Link("c/dir", "../d");
    pc.Link("c/dangling", "nowhere");
    pc.Link("c/loop", "loop");
    // Opening a pipe that nobody writes to would block, so the calls below have to refuse it
    // without waiting.
    mkfifo(pc.Host("c/fifo").c_str(), 0600);
    pc.Write("c/huge");
    // More than 2^32 = 4,294,967,296, so a size kept in 32 bits would come out wrong. The file is
    // extended without writing data.
    fs::resize_file(pc.Host("c/huge"), 5'000'000'000);

    OnPc([&] {
        EXPECT_EQ(Search("*.*").entries.size(), 5u);
        EXPECT_TRUE(Describe("DIR")->IsDirectory());
        // A link to a directory can be entered like one, but does not count as a subtree of its
        // own.
        EXPECT_FALSE(Describe("DIR")->IsSubtree());
        EXPECT_EQ(Describe("HUGE")->size, 5'000'000'000);
        EXPECT_EQ(File().Open("FIFO"), IoResult::AccessDenied);
        EXPECT_EQ(Store("FIFO", "", CreateMode::Replace), IoResult::AccessDenied);
        EXPECT_EQ(File().Open("DANGLING"), IoResult::FileNotFound);
        // A link to itself never resolves and gives another error than one whose target is
        // missing.
        EXPECT_EQ(File().Open("LOOP"), IoResult::PathNotFound);
        EXPECT_TRUE(SameFile("C:\\DIR\\KEPT", "D:\\KEPT"));
        // Two names that both lead nowhere are not the same file.
        EXPECT_FALSE(SameFile("DANGLING", "LOOP"));
        // Removes the link only; the directory behind it keeps its file, as checked after the run.
        EXPECT_EQ(Erase("DIR"), IoResult::Ok);
    });
    EXPECT_TRUE(pc.Exists("d/kept"));
}

TEST_F(HostDriveTest, AttributesWorkForAnOrdinaryUser) {
    pc.Write("c/a");
    pc.Write("c/.dot");
    pc.MakeDirectory("c/closed");
    // 0464 denies writing to the owner alone, and that is what DOS sees as read-only.
    fs::permissions(pc.Host("c/a"), fs::perms(0464));
    fs::permissions(pc.Host("c/closed"), fs::perms::none);
    const AsOrdinaryUser user(pc);

    OnPc([&] {
        EXPECT_EQ(Describe(".DOT")->attributes, ATTR_HIDDEN);
        // A directory without any permissions can still be described; only listing it is refused.
        EXPECT_EQ(Describe("CLOSED")->attributes, ATTR_DIRECTORY);
        EXPECT_EQ(Search("CLOSED\\*.*").result, IoResult::AccessDenied);
        EXPECT_EQ(Store("A", "", CreateMode::Save), IoResult::AccessDenied);

        EXPECT_EQ(SetAttributes("A", ATTR_READ_ONLY | ATTR_HIDDEN), IoResult::Ok);
        EXPECT_EQ(Describe("A")->attributes, ATTR_READ_ONLY | ATTR_HIDDEN);
        EXPECT_EQ(Mode("c/a"), 0464);

        // An attribute that can be kept but is refused fails the save.
        pc.Fail(FileCall::SetExtended, "/c/", IoResult::AccessDenied);
        // Without READ_ONLY this call would also make the file writable. The mode is still 0464
        // afterwards, so a refused call leaves no half of its work.
        EXPECT_EQ(SetAttributes("A", ATTR_SYSTEM), IoResult::AccessDenied);
        EXPECT_EQ(Mode("c/a"), 0464);
        // HIDDEN is set already, so this passes under the same fault. It clears READ_ONLY, which
        // gives the owner write permission and turns 0464 into the 0664 seen at the end.
        EXPECT_EQ(SetAttributes("A", ATTR_HIDDEN), IoResult::Ok);
        // The file is writable now, so what fails is carrying HIDDEN over to the new contents.
        EXPECT_EQ(Store("A", "new", CreateMode::Save), IoResult::AccessDenied);
        EXPECT_EQ(Contents("A"), "");

        // Where the file system keeps none, the file goes without.
        pc.Fail(FileCall::SetExtended, "/c/", IoResult::InvalidFunction);
        EXPECT_TRUE(Failed(SetAttributes("A", ATTR_SYSTEM)));
        EXPECT_EQ(Store("A", "", CreateMode::Save), IoResult::Ok);
        EXPECT_EQ(Mode("c/a"), 0664);
    });
}

TEST_F(HostDriveTest, PathsGoToAnyDepth) {
    OnPc([&] {
        std::string path = "C:";
        // 30 levels of 201 characters make a path of over 6000, more than the 4096 that Linux
        // takes in one call.
        for (int level = 0; level < 30; ++level) {
            path += '\\' + std::string(200, 'D');
            ASSERT_EQ(MakeDirectory(path), IoResult::Ok);
        }
        EXPECT_EQ(Store(path + "\\DEEP.TXT", "deep", CreateMode::New), IoResult::Ok);
        EXPECT_EQ(Contents(path + "\\DEEP.TXT"), "deep");
    });
}

TEST_F(HostDriveTest, PathsExpandAgainstTheCurrentDirectoryOfTheirDrive) {
    pc.MakeDirectory("C:\\ONE\\TWO");
    pc.launch.directory = pc.Host("c/one");
    OnPc([&] {
        // A dot at the end is dropped, .. stops at the root, a bare drive letter means the current
        // directory there, and a path expands even where no such drive exists.
        const std::pair<const char*, const char*> cases[] = {{"two\\x.", "C:\\ONE\\TWO\\X"},
                                                             {"..\\..\\..\\a", "C:\\A"},
                                                             {"d:", "D:\\"},
                                                             {"c:./two/", "C:\\ONE\\TWO\\"},
                                                             {"\\", "C:\\"},
                                                             {"q:x", "Q:\\X"}};
        for (const auto& [path, full] : cases) EXPECT_EQ(ExpandPath(path), full);
        // A missing last name and a missing directory on the way to it give different errors.
        EXPECT_EQ(File().Open("NONE"), IoResult::FileNotFound);
        EXPECT_EQ(File().Open("NONE\\NONE"), IoResult::PathNotFound);
        EXPECT_EQ(DiskFree("Q:"), -1);
    });
}

TEST(WildcardTest, NameAndExtensionMatchApart) {
    // A pattern without a dot asks for an empty extension, so * does not match A.TXT. A ? also
    // matches where the name has already ended, and what follows a * within its part is ignored,
    // so A*Z.X matches ABC.X.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"README", "*.*", true}, {"A.TXT", "*", false},        {"A.TXT", "*.t?t", true},
        {"AB.C", "A.*", false},  {"AB", "????????.???", true}, {"ABC.X", "A*Z.X", true},
    };
    for (const auto& [name, pattern, matches] : cases) {
        EXPECT_EQ(MatchesPattern(name, pattern), matches) << pattern;
    }
}

}  // namespace
}  // namespace tests
