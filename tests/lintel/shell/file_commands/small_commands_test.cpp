/*
 * Runs the panel's smaller commands (delete, rename, attributes, duplicate, find, the gathering of
 * readme files) and the questions they ask, on directories of the host that stand for drives C:
 * and D:. A test sets up files with Sh or pc.Write, plays keys with pc.Run and compares the
 * screens with what is then on the host. Lambdas between the keys change the files while a box is
 * up, and pc.Fail or InjectFileFaults makes single file calls fail or act on the side. The
 * fixtures are aliases of one class, so they differ in name only.
 */
#include <sys/stat.h>
#include <fstream>

#include "lintel/shell/directory_list.h"
#include "lintel/ui/path_entry.h"
#include "lintel/ui/screen.h"
#include "platform/dos/host_paths.h"
#include "tests/lintel/shell/file_commands/work_directory.h"

namespace tests {
namespace {

using dos::IoResult;
using host::FileCall;
namespace fs = std::filesystem;

using DeleteTest = WorkDirectoryTest;
using RenameTest = WorkDirectoryTest;
using AttributeTest = WorkDirectoryTest;
using DuplicateTest = WorkDirectoryTest;
using FindTest = WorkDirectoryTest;
using ReadmeTest = WorkDirectoryTest;
using QuestionTest = WorkDirectoryTest;
using WriterTest = WorkDirectoryTest;

TEST_F(DeleteTest, AsksAboutEachFileAndAgainAboutAProtectedOne) {
    // C is read-only and is asked about a second time. In "ynyc" A goes, B stays, and C needs both
    // y and c; in "!c" the ! covers the plain questions but not the one about protection. In the
    // last case x is no answer and is passed over, y deletes A, and Esc leaves B and C.
    const std::pair<const char*, const char*> cases[] = {
        {"ynyc", "b\n"}, {"!c", ""}, {"<Click 13,35><Click 13,54>", "c\n"}, {"xy<Esc>", "b\nc\n"}};
    for (const auto& [answers, left] : cases) {
        Sh("cd c/work && rm -f c && touch a b c && chmod 444 c");
        pc.Run("+<Del>", answers);
        EXPECT_EQ(Sh("ls c/work"), left) << answers;
    }
    // After the last case, the two files that Esc spared are still marked.
    EXPECT_THAT(pc.Screen(), Shows("2 files marked"));
}

TEST_F(DeleteTest, WarnsTwiceAboutASystemFileInTheRoot) {
    pc.Write("c/command.com");
    pc.launch.directory = pc.Host("c");
    // The y agrees to the deletion and the c to the first warning; the n at the second must still
    // save the file.
    pc.Run("<End><Del>ycn");
    EXPECT_THAT(pc.Screens(), Showed("Deleting root-level system files could make your"));
    EXPECT_TRUE(pc.Exists("c/command.com"));
}

TEST_F(DeleteTest, RemovesATreeButNothingThatItsLinksLeadTo) {
    pc.Write("d/keep/file");
    // The four files counted are .git/x, Read Only, the pipe and the link out. The link counts as
    // itself, so the file in the directory behind it is neither counted nor deleted.
    Sh("mkdir -p c/work/old/.git && cd c/work/old && touch .git/x 'Read Only' && chmod 444 R* && mkfifo "
       "pipe");
    pc.Link("c/work/old/out", pc.Host("d/keep"));
    // A link to a directory is asked about like a file, with "Delete" and not "Remove", since only
    // the link goes.
    pc.Link("c/work/way", pc.Host("d/keep"));
    pc.Run("+<Del>yy");
    EXPECT_THAT(pc.Screens(), Showed("Remove C:\\WORK\\OLD (4 files, 1 read-only)?"));
    EXPECT_THAT(pc.Screens(), Showed("Delete WAY?"));
    EXPECT_THAT(pc.Screen(), Not(Shows("un-mark")));
    EXPECT_THAT(pc.Names("c/work"), IsEmpty());

    pc.MakeDirectory("c/work/old");
    // The directory that was asked about is empty and gives way to a link of the same name before
    // the y. The answer was about a directory, so the link must not be followed and the removal
    // fails.
    pc.Run(
        "<Down><Del>", [&] { Sh("rmdir c/work/old && ln -s ../../d/keep c/work/old"); }, "y");
    EXPECT_THAT(pc.Screen(), Shows("Unable to remove directory:"));
    EXPECT_TRUE(pc.Exists("d/keep/file"));
}

// While a box is up in the middle of the walk, the tree is put aside and a link to another takes its name.
TEST_F(DeleteTest, AWalkStaysInTheTreeThatItEntered) {
    Sh("mkdir -p c/work/old/a c/work/old/b d/keep/a d/keep/b && touch c/work/old/a/stuck c/work/old/b/f "
       "d/keep/b/f");
    // The failure in A holds the walk at a box before it has come to B, which gives the step its
    // moment to swap the trees.
    pc.Fail(FileCall::Remove, "stuck");
    pc.Run(
        "<Down><Del>y", [&] { Sh("mv c/work/old c/aside && ln -s ../../d/keep c/work/old"); },
        "<Space><Space>");
    EXPECT_THAT(pc.Screens(), Showed("Unable to delete STUCK"));
    EXPECT_TRUE(pc.Exists("d/keep/b/f"));
    // B is gone from the tree that was put aside: the walk went on in the directory it had
    // entered, wherever that is now, and did not look up the path again.
    EXPECT_FALSE(pc.Exists("c/aside/b"));
}

// On a file system that ignores case, the name of a twin that has gone reaches the other.
TEST_F(DeleteTest, AStaleRowMeansTheFileThatItShowed) {
    pc.Write("c/work/NOTES.TXT");
    pc.Write("c/work/notes.txt");
    // The hook set in the step refers to both strings when later keys run, so they must live in
    // the test and not in the step.
    std::string gone, other;
    pc.Run(
        "<Down>",
        [&] {
            // Which twin the cursor is on is not assumed: the name in the row is turned back into
            // its host path, and the other spelling is taken as the survivor.
            gone = *dos::HostPathOf("C:\\WORK\\" + lintel::DirEntries[lintel::CursorIndex].name);
            other = pc.Host(gone.ends_with("NOTES.TXT") ? "c/work/notes.txt" : "c/work/NOTES.TXT");
            fs::remove(gone);
            // Looked up, the gone name finds the other file; a listing shows the real spelling.
            host::InjectFileFaults([&](FileCall call, const std::string& path) {
                // The three conditions together act like a file system that ignores case. A status
                // of the missing name finds the survivor through a hard link, a listing takes that
                // link away again so that only the real spelling is seen, and a removal by the
                // missing name hits the survivor. Ok lets the real call follow.
                if (call == FileCall::List) fs::remove(gone);
                if (path == gone && call == FileCall::Status && !fs::exists(gone))
                    fs::create_hard_link(other, gone);
                if (path == gone && call == FileCall::Remove) fs::remove(other);
                return IoResult::Ok;
            });
        },
        "<Del>y<Space>");
    EXPECT_THAT(pc.Screens(), Showed("Unable to delete"));
    EXPECT_TRUE(fs::exists(other));
}

TEST_F(DeleteTest, FailuresAreToldAndTheRestGoesOn) {
    Sh("cd c/work && mkdir tree && touch tree/stuck tree/z twin TWIN");
    pc.Fail(FileCall::Remove, "stuck");
    // An ordinary failure is told and passed over, and the tree that could not be removed keeps
    // its mark.
    pc.Run("<Down><Space><Del>y<Space><Space><Space>");
    EXPECT_THAT(pc.Screens(), Showed("Unable to delete STUCK"));
    EXPECT_THAT(pc.Screen(), Shows("1 file marked"));

    pc.Fail(FileCall::Remove, "stuck", IoResult::WriteProtected);
    // For a write-protected disk, a key at the box tries again. The first space meets the same
    // error; the second comes after the fault is lifted, and the tree goes.
    pc.Run(
        "<Down><Del>y<Space>", [&] { pc.StopFailing(); }, "<Space>");
    EXPECT_FALSE(pc.Exists("c/work/tree"));

    Sh("rm c/work/TWIN");
    // TWIN in the row stands for the host file twin. After the change to Twin the name in the row
    // would still look the same, but the file that was listed is gone, so nothing is deleted.
    pc.Run(
        "<End>", [&] { Sh("mv c/work/twin c/work/Twin"); }, "<Del>y");
    EXPECT_THAT(pc.Screen(), Shows("Unable to delete TWIN."));
    EXPECT_TRUE(pc.Exists("c/work/Twin"));
}

TEST_F(RenameTest, CleansTheNameAndNeverReplaces) {
    pc.Write("c/work/other", "other");
    const struct {
        const char *typed, *hostName, *shown;
    } cases[] = {
        {"D:\\T\\NEW.TXT", "new.txt", "NEW.TXT"},
        {"VERYLONGNA.C", "verylong.c", "VERYLONG.C"},
        {"PAGE.HTML", "page.html", "PAGE~"},
        {"", "a", "Readonly"},
        {"OTHER", "a", "A file named OTHER already exists."},
        {"X\\", "a", "Unable to rename A to ."},
    };
    for (const auto& [typed, hostName, shown] : cases) {
        Sh("printf a >c/work/a && chmod 444 c/work/a");
        pc.Run("<Down><Shift-F4>", typed, *typed ? "<Enter>c" : "<Enter>");
        EXPECT_THAT(pc.Screen(), Shows(shown));
        // The output is the content of other without a line end, then the mode: "other" and "444".
        // It shows that the other file was not replaced and that the renamed one is still
        // read-only. The rm clears the way for the next case.
        EXPECT_EQ(
            Sh(std::string("cd c/work && cat other && stat -c %a ") + hostName + " && rm -f " + hostName),
            "other444\n");
    }
}

TEST_F(RenameTest, TheRenamedEntryIsNamedAndSortedByItsNewName) {
    Sh("cd c/work && touch 'holiday 2024 day 01.jpeg' m.txt");
    // Twelve backspaces are enough for the longest DOS name, 8 + 1 + 3 characters. Sorted by name,
    // Z.JPG must come after M.TXT, where the old name stood before it.
    pc.Run("<F6>n<Home><Down><Shift-F4><End><Backspace*12>Z.JPG<Enter>");
    EXPECT_EQ(lintel::DirEntries[2].name, "M.TXT");
    EXPECT_EQ(lintel::DirEntries[3].name, "Z.JPG");
    // This is the place of the host name; the border there shows that the long name went with the
    // rename.
    EXPECT_EQ(pc.Row(lintel::ScreenRows - 2, 12, 2), "▄▄") << "the old name is shown";
}

TEST_F(RenameTest, GoesThroughTheMarksUntilEsc) {
    Sh("cd c/work && mkdir a && touch b c d");
    // X and Y go to A and B. Esc while Z is typed leaves C as it is and also ends the run, so D is
    // not asked about.
    pc.Run("+<Shift-F4>X<Enter>Y<Enter>Z<Esc>");
    EXPECT_THAT(pc.Names("c/work"), ElementsAre("c", "d", "x", "y"));
    EXPECT_THAT(pc.Screen(), Shows("√ Y"));
}

TEST_F(AttributeTest, TogglesFilesAndPassesOverDirectories) {
    Sh("cd c/work && mkdir sub && touch a b c && chmod 644 a c && chmod 444 b");
    // The space puts away the message about SUB, then y, y and n answer for A, B and C. The same
    // key protects A and unprotects B, since it turns round what each file has.
    pc.Run("+#<Space>yyn");
    EXPECT_THAT(pc.Screens(), Showed("You can't write-protect or hide"));
    EXPECT_THAT(pc.Screens(), Showed("Un-Protect B?"));
    EXPECT_THAT(pc.Row(7), HasSubstr("Readonly"));
    EXPECT_EQ(Sh("cd c/work && stat -c %a a b c"), "444\n644\n644\n");

    // The @ command is made to fail through SetExtended, the # command below through SetDetails.
    pc.Fail(FileCall::SetExtended, "work/c");
    pc.Run("<End>@y");
    EXPECT_THAT(pc.Screen(), Shows("Error changing file attribute of"));
    pc.Fail(FileCall::SetDetails, "work/b", IoResult::WriteProtected);
    // Each space marks a file and moves down, so B and C are both marked. Esc at the error about B
    // must end the whole run, so that C is not asked about.
    pc.Run("<End><Up><Space><Space>#y<Esc>");
    EXPECT_THAT(pc.Screens(), Showed("Unable to change file attribute."));
    EXPECT_THAT(pc.Screens(), Not(Showed("Protect C?")));
}

TEST_F(DuplicateTest, CopiesUnderANewName) {
    pc.Write("c/work/z", "text");
    pc.Link("d/way", pc.Host("c/work"));
    const std::pair<const char*, const char*> cases[] = {
        {"<Shift-F3>", "The Duplicate command won't work on directories."},
        {"<End><Shift-F3><Enter>", "You can't copy a file onto itself!"},
        {"<End><Shift-F3>D:\\WAY\\Z<Enter>", "You can't copy a file onto itself!"},
        {"<End><Shift-F3>NO\\Z<Enter>", "Unable to copy file."},
        {"<End><Shift-F3>COPY<Enter>", "COPY                4"},
        // An earlier '!' does not answer for this command.
        {"<End><F3>D:<Enter><F3>D:<Enter>!<Shift-F3>COPY<Enter>", "A file named COPY exists"},
    };
    // The cases build on each other: COPY, made by the fifth, is what the sixth runs into. Z stays
    // the last row throughout, so End finds it. D:\WAY\Z is the same file reached through a link,
    // which a comparison of names would miss.
    for (const auto& [script, shown] : cases) {
        pc.Run(script);
        EXPECT_THAT(pc.Screen(), Shows(shown)) << script;
    }
    EXPECT_EQ(pc.Read("c/work/copy"), "text");
}

TEST_F(DuplicateTest, RenameAndDuplicateShowTheHostNamesOfTheFilesThatTheyAskAbout) {
    pc.Write("c/work/a long name.txt", "a");
    pc.Write("c/work/b long name.txt", "b");
    const auto hostNameRow = [&] { return pc.Row(lintel::ScreenRows - 2, 13, 15); };
    pc.Run(
        "<Down><Shift-F4>", [&] { EXPECT_EQ(hostNameRow(), "a long name.txt"); }, "<Esc>");
    // BLON~B0G.TXT is the short name that stands for b long name.txt. The row must therefore pass
    // from the file being copied to the one that would be overwritten.
    pc.Run(
        "<Down><Shift-F3>", [&] { EXPECT_EQ(hostNameRow(), "a long name.txt"); }, "BLON~B0G.TXT<Enter>",
        [&] {
            EXPECT_THAT(pc.Screen(), Shows("exists in the destination path."));
            EXPECT_EQ(hostNameRow(), "b long name.txt");
        },
        "n");
    EXPECT_EQ(pc.Read("c/work/b long name.txt"), "b");
    EXPECT_THAT(pc.Names("c/work"), ElementsAre("a long name.txt", "b long name.txt"));
}

// The name that the box offers stands for the file while it is left whole at the end, whatever directory or
// drive is put in front of it. A name that is typed, or touched, is created as it stands.
TEST_F(DuplicateTest, TheOfferedNameStandsForTheFileInAnotherDirectory) {
    pc.Write("c/work/My Annual Report.txt", "report");
    pc.Write("c/work/Readme.txt", "readme");
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"<Down*2><Shift-F3><Home><Del>D<Enter>", "d/work", "My Annual Report.txt\nmyan~3e8.txt\n"},
        {"<Down*2><Shift-F3><Home><Right*8>SUB\\<Enter>", "c/work/sub", "My Annual Report.txt\n"},
        {"<End><Shift-F3><Home><Right*8>SUB\\<Enter>", "c/work/sub", "Readme.txt\n"},
        {"<Down*2><Shift-F3>C:\\WORK\\SUB\\MYAN~3E8.TXT<Enter>", "c/work/sub", "myan~3e8.txt\n"},
        {"<Down*2><Shift-F3><Home><Right*8>SUB\\<End><Backspace>T<Enter>", "c/work/sub", "myan~3e8.txt\n"},
    };
    for (const auto& [script, directory, names] : cases) {
        // Not the file that the offered name stands for.
        Sh("rm -rf c/work/sub d/work && mkdir c/work/sub d/work && echo older >d/work/myan~3e8.txt");
        pc.Run(script);
        EXPECT_EQ(Sh(std::string("ls ") + directory), names) << script;
        EXPECT_EQ(pc.Read("d/work/myan~3e8.txt"), "older\n") << script;
    }
    EXPECT_EQ(pc.Read("c/work/sub/myan~3e8.txt"), "report");
}

// While a question before deleting or overwriting is up, the row below the panel names the file that it is
// about, which need not be the one under the cursor: plain text in the code page, with the middle of a long
// name left out. That file stays as it was after Esc.
TEST_F(QuestionTest, ShowsTheHostNameOfTheFileThatItIsAbout) {
    // 13 + 74 + 12 = 99 characters. The row shows the first 30, three dots and the last 30, so 63
    // in all, and 64 are read below so that one too many would be seen.
    const std::string longName = "holiday 2024 " + std::string(74, 'x') + " day 01.jpeg";
    // The ï is in the code page and is shown as it is. The check mark is not, and the byte FF is
    // not valid UTF-8; each must come out as one block.
    const std::string oddName = "c/work/na\xC3\xAFve \xE2\x9C\x93 \xFF.txt";
    struct Case {
        std::string what, setup, keys, question, shown, kept;
    };
    const Case cases[] = {
        {"a copy over a file in a tree",
         "mkdir -p c/work/photos d/photos && echo new >'c/work/photos/" + longName +
             "' && echo old >'d/photos/" + longName + "'",
         "<Down><F3>D:<Enter>", "exists in the destination path",
         longName.substr(0, 30) + "..." + longName.substr(longName.size() - 30), "d/photos/" + longName},
        {"a read-only file that a move would overwrite",
         "mkdir -p c/work/photos d/photos && echo new >'c/work/photos/day 1.jpeg' && echo old >'d/photos/day "
         "1.jpeg' "
         "&& chmod 444 'd/photos/day 1.jpeg'",
         "<Down><F4>D:<Enter>y", "is read-only or a system file.", "day 1.jpeg", "d/photos/day 1.jpeg"},
        {"a decompression over the file that was compressed", "echo old >'c/work/Report for May.txt'",
         "<End><Ctrl-C><Enter><End><Ctrl-D><Enter>", "exists in the destination path", "Report for May.txt",
         "c/work/Report for May.txt"},
        {"a deletion of a name outside the code page", "echo old >'" + oddName + "'", "<Down><Del>",
         "Delete ", "na\xC3\xAFve \xE2\x96\xA0 \xE2\x96\xA0.txt", oddName},
        {"a removal of a directory", "mkdir -p 'c/work/summer photos' && echo old >'c/work/summer photos/a'",
         "<Down><Del>", "Remove ", "summer photos", "c/work/summer photos/a"},
    };
    // Both heights are tried because the row is counted from the bottom of the screen.
    for (const int rows : {25, 24}) {
        pc.terminalRows = rows;
        for (const Case& one : cases) {
            SCOPED_TRACE(one.what + " in " + std::to_string(rows) + " rows");
            Sh("rm -rf c/work/* d/* && " + one.setup);
            pc.Run(
                one.keys,
                [&] {
                    EXPECT_THAT(pc.Screen(), Shows(one.question));
                    std::string shown = pc.Row(lintel::ScreenRows - 2, 13, 64);
                    // The border and spaces that fill the row are cut off. find_last_not_of goes
                    // by bytes, which is harmless here because the names end in plain letters; a
                    // row with nothing else gives npos, and npos + 1 is 0, so it becomes empty.
                    while (shown.ends_with("\u2584") || shown.ends_with(' '))
                        shown.erase(shown.find_last_not_of(" \u2584") + 1);
                    EXPECT_EQ(shown, one.shown);
                },
                "<Esc>");
            EXPECT_EQ(pc.Read(one.kept), "old\n");
        }
    }
}

TEST_F(FindTest, WalksTheDriveAndGoesOnFromTheLastHit) {
    // The hits come in the order NOTE.1, A\NOTE.2, A\NOTE.3, A\B\NOTE, WORK\NOTE.4: a directory's
    // own files first, then what lies below it. The link A\LOOP leads back to the root and would
    // repeat them if it were followed.
    Sh("cd c && mkdir -p a/b && touch note.1 a/note.2 a/note.3 a/b/note work/note.4 && ln -s .. a/loop");
    // Space goes to the next hit and Enter to the directory of the one shown. After Enter at
    // A\NOTE.2, Shift-F8 goes on with A\NOTE.3; after Esc there, with A\B\NOTE. A walk that has
    // run out, or a change of drive, leaves no search to continue.
    const std::pair<const char*, const char*> cases[] = {
        {"<Shift-F8>", "There is no current search to continue."},
        {"<F8>note<Enter>", "Found C:\\NOTE.1"},
        {"<F8>*.4<Enter>", "Found C:\\WORK\\NOTE.4"},
        {"<F8>note<Enter><Space><Enter><Shift-F8>", "Found C:\\A\\NOTE.3"},
        {"<F8>note<Enter><Space><Esc><Shift-F8>", "Found C:\\A\\B\\NOTE "},
        // Esc, after going to a hit in another directory or in the same one.
        {"<F8>note<Enter><Enter><Shift-F8><Space><Esc><Shift-F8>", "Found C:\\A\\B\\NOTE "},
        {"<F8>note<Enter><Space><Enter><Shift-F8><Esc><Shift-F8>", "Found C:\\A\\B\\NOTE "},
        {"<F8>note<Enter><Space*3><Enter><Shift-F8>", "Found C:\\WORK\\NOTE.4"},
        {"<F8>note<Enter><Space*5>", "No matching files found."},
        {"<F8>note<Enter><Enter><Shift-F8><Space*5><Shift-F8>", "There is no current search"},
        {"<F8>note<Enter><Enter><F10>D:<Enter><Shift-F8>", "There is no current search"},
    };
    for (const auto& [script, shown] : cases) {
        pc.Run(script);
        EXPECT_THAT(pc.Screen(), Shows(shown)) << script;
    }

    pc.Run("<F8>*.2<Enter><Click ENTER>", [] {
        EXPECT_EQ(lintel::CurrentPath + lintel::DirEntries[lintel::CursorIndex].name, "C:\\A\\NOTE.2");
    });
    // Esc arrives while the walk is still busy. A walk broken off has not seen the whole drive, so
    // it must not claim that nothing matches.
    pc.Run("<F8>none<Enter><Busy 4><Esc>");
    EXPECT_THAT(pc.Screens(), Not(Showed("No matching")));
}

// Just before the walk lists C:\WORK\SUB\INNER, somebody puts a link to a directory outside the drive in its
// place.
TEST_F(FindTest, AndTheTotalsKeepToTheTreeThatWasListed) {
    Sh("mkdir -p c/work/sub/inner elsewhere && echo private >elsewhere/secret.zz");
    const auto swapSub = [&] {
        // The hook runs before the listing itself, so the link is in place when the directory is
        // read. The flag lives in the lambda and is only set on a match; without it a second
        // listing would move the link as well.
        host::InjectFileFaults([&, swapped = false](FileCall call, const std::string& path) mutable {
            if (call == FileCall::List && path.ends_with("/work/sub/inner") &&
                !std::exchange(swapped, true)) {
                Sh("mv c/work/sub/inner c/work/sub/old && ln -s ../../../elsewhere c/work/sub/inner");
            }
            return IoResult::Ok;
        });
    };
    swapSub();
    pc.Run("<F8>*.zz<Enter>");
    EXPECT_THAT(pc.Screen(), Shows("No matching files found."));

    // The real directory is put back and the hook set anew, since its flag was used up by the
    // search.
    Sh("rm c/work/sub/inner && mv c/work/sub/old c/work/sub/inner");
    swapSub();
    pc.Run("<Down><Space>");
    // INNER was empty. Following the link would have added the eight bytes of secret.zz.
    EXPECT_THAT(pc.Screen(), Shows("totalling 0 bytes"));
}

TEST_F(FindTest, GoesOnAfterALastHitThatWasDeleted) {
    Sh("cd c/work && touch a.5 b.5 c.5");
    // The search goes on from the place of A.5 although the file itself can no longer be found.
    pc.Run(
        "<F8>*.5<Enter><Enter>", [&] { Sh("rm c/work/a.5"); }, "<Shift-F8>");
    EXPECT_THAT(pc.Screen(), Shows("Found C:\\WORK\\B.5"));
}

TEST_F(ReadmeTest, GathersTheTreeWithDosLineEnds) {
    pc.Write("c/work/README.TXT", "one\r\ntwo\n\nthree");
    pc.Write("c/work/readme1.txt", "no");
    // Ctrl-Z ends a text under DOS, so "junk" after it is left out.
    pc.Write("c/work/sub/readme", "text\r\n\x1Ajunk");
    pc.Link("c/work/sub/loop", "..");
    pc.Write("d/victim", "safe");
    // The collection's name is already taken by a link to a file on D:. The link must be replaced,
    // not written through, which would destroy the victim.
    pc.Link("c/work/readmes.txt", pc.Host("d/victim"));
    // Opening a pipe that nobody writes to would wait for ever, so it has to be reported instead
    // of read.
    Sh("mkfifo c/work/readme.1st");

    pc.Run("<Ctrl-R>y<Space>");
    EXPECT_THAT(pc.Screens(), Showed("C:\\WORK\\README.1ST"));
    // SUB comes before the directory that holds it. Single line feeds become CR LF, and "three",
    // which had no line end, gets one.
    EXPECT_EQ(pc.Read("c/work/readmes.txt"),
              "\r\n  --- C:\\WORK\\SUB\\README ---\r\ntext\r\n"
              "\r\n  --- C:\\WORK\\README.TXT ---\r\none\r\ntwo\r\n\r\nthree\r\n");
    EXPECT_EQ(pc.Read("d/victim"), "safe");
}

TEST_F(ReadmeTest, NeitherALinkNamedReadmeNorASwappedDirectoryIsRead) {
    pc.Write("d/private", "secret");
    pc.Link("c/work/README", pc.Host("d/private"));
    pc.Write("c/work/tree/a/readme", "a");
    pc.Write("c/work/tree/b/readme", "b");
    pc.Write("d/other/b/readme", "secret");
    // The failure in A brings up a box before B is read, and the tree is swapped while it is
    // there. The text of B must then come from the tree put aside.
    pc.Fail(FileCall::Open, "a/readme", IoResult::AccessDenied);
    pc.Run(
        "<Ctrl-R>y", [&] { Sh("mv c/work/tree c/aside && ln -s ../../d/other c/work/tree"); }, "<Space>");
    EXPECT_THAT(pc.Screens(), Showed("Unable to read"));
    EXPECT_THAT(pc.Read("c/work/readmes.txt"), Not(HasSubstr("secret")));
    EXPECT_THAT(pc.Read("c/work/readmes.txt"), HasSubstr("\\TREE\\B\\README ---\r\nb"));
}

// Also in place of an old collection that others could read.
TEST_F(ReadmeTest, ACollectionIsForItsOwnerAlone) {
    pc.Write("c/work/sub/readme", "private");
    fs::permissions(pc.Host("c/work/sub/readme"), fs::perms(0600));
    // With a umask of 0 the modes are those that the program asks for; a strict umask could hide a
    // file created too open. It belongs to the whole process, so it is restored below.
    const mode_t umaskWas = umask(0);
    for (const bool old : {false, true}) {
        if (old) pc.Write("c/work/readmes.txt", "old");
        if (old) fs::permissions(pc.Host("c/work/readmes.txt"), fs::perms(0644));
        pc.Run("<Ctrl-R>y");
        EXPECT_THAT(pc.Read("c/work/readmes.txt"), HasSubstr("private"));
        EXPECT_EQ(fs::status(pc.Host("c/work/readmes.txt")).permissions(), fs::perms(0600)) << old;
    }
    umask(umaskWas);

    // A read-only collection is refused even to its owner, and no half-made file may be left
    // beside it.
    fs::permissions(pc.Host("c/work/readmes.txt"), fs::perms(0444));
    pc.Run("<Ctrl-R>y");
    EXPECT_THAT(pc.Screen(), Shows("File access denied."));
    EXPECT_THAT(pc.Names("c/work"), ElementsAre("readmes.txt", "sub"));
}

// Like /tmp: somebody else may leave a file of that name there that anybody may write, and read.
TEST_F(ReadmeTest, ACollectionNeverGoesIntoAFileOfSomebodyElse) {
    // Only root may give files away with chown, which the setup needs.
    if (geteuid() != 0) GTEST_SKIP() << "needs a second user";
    const fs::path shared = pc.Host("").parent_path().native() + "-sticky";
    fs::create_directories(shared / "mine");
    fs::permissions(shared, fs::perms(01777));
    std::ofstream(shared / "mine" / "readme") << "private";
    std::ofstream(shared / "readmes.txt") << "theirs";
    fs::permissions(shared / "readmes.txt", fs::perms(0666));
    Shell("chown -R 65534:65534 '" + (shared / "mine").native() + "'");
    fs::permissions(shared / "mine" / "readme", fs::perms(0600));
    pc.Link("c/work/shared", shared);
    {
        // The block ends the guard before the checks and the cleaning up that follow.
        const AsOrdinaryUser user(pc);
        pc.Run("shared<Enter><Ctrl-R>y");
    }
    EXPECT_THAT(pc.Screen(), Shows("Unable to write"));
    // The mode 0666 would let the text be written into this file, where its owner could read it.
    // The listing shows that no temporary file stays behind either.
    EXPECT_EQ(Shell("cat '" + (shared / "readmes.txt").native() + "'"), "theirs");
    EXPECT_EQ(Shell("ls -A '" + shared.native() + "'"), "mine\nreadmes.txt\n");
    fs::remove_all(shared);
}

TEST_F(ReadmeTest, LongNamesAreFoundByTheirHostNames) {
    for (const char* name :
         {"README.markdown", "README.Debian", "README", "readme", "README.TXT", "readme1"}) {
        // Each file holds its own name, so a match right after a heading tells which file was
        // gathered.
        pc.Write(std::string("c/work/") + name, name);
    }
    pc.Run("<Ctrl-R>y");
    const std::string gathered = pc.Read("c/work/readmes.txt");
    for (const char* name : {"README.markdown", "README.Debian", "README", "readme", "README.TXT"}) {
        EXPECT_THAT(gathered, HasSubstr(std::string("---\r\n") + name + "\r\n")) << name;
    }
    EXPECT_THAT(gathered, Not(HasSubstr("readme1")));
}

TEST_F(ReadmeTest, EscAndAFullDiskKeepTheOldFile) {
    pc.Write("c/work/sub/readme", "text");
    pc.Write("c/work/readmes.txt", "old");
    pc.Run("<Ctrl-R>n<Ctrl-R>y<Busy 4><Esc>");
    // Esc must be used up by the gathering and not reach the panel, where it would ask about
    // leaving.
    EXPECT_THAT(pc.Screen(), Not(Shows("leave Lintel")));
    pc.Fail(FileCall::Write, "work", IoResult::DiskFull);
    // The old collection survives a write that fails halfway, and nothing else is left in the
    // folder.
    pc.Run("<Ctrl-R>y");
    EXPECT_THAT(pc.Screen(), Shows("Disk full."));
    EXPECT_EQ(pc.Read("c/work/readmes.txt"), "old");
    EXPECT_THAT(pc.Names("c/work"), ElementsAre("readmes.txt", "sub"));
}

// Another user owns C:\WORK. While a writer's question is up, that user puts the folder aside and leaves in
// its place a link to a private folder of the one who writes. The answer yes writes nothing there: the file
// goes into the folder that was asked about, and so does a later save of the editor's text.
TEST_F(WriterTest, NoWriterFollowsALinkThatTookThePlaceOfItsFolderDuringItsQuestion) {
    // What the file that was written holds, at least.
    struct Case {
        std::string writer, file, setup, before, question, after, written;
        bool editor = false;
    };
    const Case cases[] = {
        // A later save of the text goes where the new name went.
        {"Alt-A", "out.txt", "", "<Alt-A>C:\\WORK\\OUT.TXT<Enter>", "Overwrite it?", "yX<F10>y", "Xa\r\n",
         true},
        {"Alt-E", "out.txt", "", "<Alt-B><Down><Alt-B><Alt-O><Alt-E>C:\\WORK\\OUT.TXT<Enter>",
         "Overwrite it?", "y<Space><Esc>", "a\r\n", true},
        {"Ctrl-C", "f.ctx", "echo text >f.txt", "<End><Ctrl-C><Enter>", "exists", "y", "F.TXT"},
        // Compressed first, from a file that then gets the old text.
        {"Ctrl-D", "f.txt", "<End><Ctrl-C><Enter>", "<Down><Ctrl-D><Enter>", "exists", "y", "text\r\n"},
        {"Ctrl-R", "readmes.txt", "echo r >readme", "<Ctrl-R>", "Do you wish to do this?", "y<Space>",
         "\r\nr\r\n"},
        {"Shift-F3", "g", "echo new >f", "<Down><Shift-F3>G<Enter>", "exists", "y", "new\n"},
    };
    for (const Case& one : cases) {
        Sh("mkdir -p c/work c/private && chmod 700 c/private && echo private >c/private/" + one.file +
           " && printf 'a\\r\\n' >c/a.txt");
        pc.launch.arguments = one.editor ? std::vector<std::string>{"C:\\A.TXT", "/EDIT", "/EXIT"}
                                         : std::vector<std::string>{"/Q"};
        // For Ctrl-D alone the setup is keys and not a shell command: the program has to make the
        // compressed file before the old text goes into f.txt.
        if (one.writer == "Ctrl-D") {
            Sh("echo text >c/work/f.txt");
            pc.Run(one.setup);
        } else if (!one.setup.empty()) {
            Sh("cd c/work && " + one.setup);
        }
        // A collection never goes over a file that another user left, so there is none.
        if (one.writer != "Ctrl-R") Sh("echo old >c/work/" + one.file);
        Sh("chown -R 65534:65534 c/work");
        pc.Run(
            one.before, [&] { Sh("mv c/work c/aside && ln -s private c/work"); }, one.after);

        // The listing must hold that one name alone, so a temporary file left in the private
        // folder would fail the test as well.
        EXPECT_EQ(Sh("ls -A c/private && cat c/private/" + one.file), one.file + "\nprivate\n") << one.writer;
        EXPECT_THAT(pc.Read("c/aside/" + one.file), HasSubstr(one.written)) << one.writer;
        EXPECT_THAT(pc.Screens(), Showed(one.question)) << one.writer;
        Sh("rm -rf c/work c/aside c/private c/a.txt");
    }
}

// A link to a folder that the typed name went through when it was asked about stays the way in, whatever it
// is pointed at meanwhile.
TEST_F(WriterTest, ALinkInTheTypedNameLeadsWhereItLedWhenAskedAbout) {
    // The first round leaves the link alone and shows that writing through it works at all; the
    // second must end the same way.
    for (const bool repointed : {false, true}) {
        Sh("mkdir -p c/there c/private && echo old >c/there/out.txt && echo private >c/private/out.txt && "
           "printf 'a\\r\\n' >c/a.txt && ln -s ../there c/work/way");
        pc.launch.arguments = {"C:\\A.TXT", "/EDIT", "/EXIT"};
        pc.Run(
            "<Alt-A>C:\\WORK\\WAY\\OUT.TXT<Enter>",
            [&] {
                // Without -n, ln would follow the old link and make a new one inside c/there.
                if (repointed) Sh("ln -sfn ../private c/work/way");
            },
            "y");
        EXPECT_EQ(pc.Read("c/there/out.txt"), "a\r\n") << repointed;
        EXPECT_EQ(pc.Read("c/private/out.txt"), "private\n") << repointed;
        Sh("rm -rf c/there c/private c/work/way c/a.txt");
    }
}

}  // namespace
}  // namespace tests
