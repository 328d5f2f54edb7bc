#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <fstream>
#include <random>

#include "lintel/shell/directory_list.h"
#include "lintel/ui/screen.h"
#include "lintel/viewers/text/compressed_text.h"
#include "tests/lintel/editor/editor_fixture.h"
#include "tests/support/sample_texts.h"

namespace tests {
namespace {

using namespace lintel;
using namespace std::string_literals;
using host::FileCall;
namespace fs = std::filesystem;

class EditorFilesTest : public EditorFixture {
protected:
    EditorFilesTest() { pc.launch.directory = pc.Host("c"); }

    // For a step of another user while the test runs as an ordinary one.
    static void AsRoot(const std::function<void()>& act) {
        ASSERT_EQ(seteuid(0), 0);
        act();
        ASSERT_EQ(seteuid(65534), 0);
    }
};

// Lines of every length up to 300, with runs, words, high characters and the character of the mark.
std::string AwkwardText() {
    const std::string pieces[] = {" ",   "the ", " and", "-",  "\x10", "\xE9", std::string(30, '='),
                                  "ing", "x",    "    ", "on", "e"};
    std::mt19937 random(7);
    std::string text = "\x10starts like a continuation\n\x10 and so does this";
    for (int length = 0; length <= 300; ++length) {
        std::string line;
        while (Length(line) < length) line += pieces[random() % std::size(pieces)];
        text += '\n' + Left(line, length);
    }
    return text;
}

TEST_F(EditorFilesTest, PlainAndCompressedTextComeBackByteForByte) {
    const std::string text = AwkwardText();
    EXPECT_EQ(Saved(text, "<Alt-A>C:\\A.CTX<Enter><Alt-A>C:\\A.TXT<Enter>y"), Dos(text));
    std::string header;
    pc.Call([&] { header = WriteCompressedHeader({"A.TXT", LoadCompressionTables()}); });
    const std::string compressed = pc.Read("C:\\A.CTX");
    EXPECT_TRUE(compressed.starts_with(header));
    EXPECT_LT(compressed.size(), text.size());

    // Another file read in between does not change how this one is saved. Read back, the lines are wrapped
    // otherwise than those of the plain text, so the codes may differ where the pieces meet.
    pc.Write("C:\\EMPTY.TXT");
    pc.launch.arguments = {"C:\\A.CTX", "/EDIT", "/EXIT"};
    pc.Run("<F4>EMPTY.TXT<Enter><Alt-S><Alt-A>B.TXT<Enter><Esc>");
    EXPECT_THAT(pc.Screens(), Showed("<C>"));
    EXPECT_TRUE(pc.Read("C:\\A.CTX").starts_with(header));
    EXPECT_EQ(pc.Read("C:\\B.TXT"), Dos(text));
    pc.Run("<Alt-A>C.TXT<Enter><Esc>");
    EXPECT_EQ(pc.Read("C:\\C.TXT"), Dos(text));
}

TEST_F(EditorFilesTest, ASaveAddsAtMostALastLineEndWithoutAsking) {
    const std::pair<std::string, std::string> cases[] = {
        {"#!/bin/sh\n\necho \n", ""},
        {"a\nb", "\n"},
        {"a\r\nb", "\r\n"},
        {"", "\r\n"},
        {"{\"kočka\": \"a cat, in Czech\"}", "\r\n"},
        // The sample that tells the kind of text ends inside a letter.
        {std::string(4095, 'x') + "č Ċ Ď\n", ""},
    };
    for (const auto& [text, added] : cases) {
        pc.Write(FILE_NAME, text);
        EXPECT_EQ(Open("X<F10>y"), 0) << text;
        EXPECT_EQ(pc.Read(FILE_NAME), 'X' + text + added);
    }
}

TEST_F(EditorFilesTest, AsksOnceBeforeItChangesWhatWasNotTouched) {
    const std::pair<std::string, std::string> cases[] = {
        {"\ta\n" + std::string(78, 'x') + "\tb",
         std::string(9, ' ') + "a\n" + std::string(78, 'x') + "   b\n"},
        {"one\x01two\x0Eten\r\n", Dos("one\ntwo\nten")},
        {"a\r\nb\n", Dos("a\nb")},
        {"a\rb\r", Dos("a\nb")},
        {"one\x8Dtwo", Dos("one\ntwo")},
        {"padded\n\0\0"s, "padded\n"},
        {WordPerfectDocument("a\xC3x\xC3z\n"), Dos("az")},
    };
    for (const auto& [before, after] : cases) {
        pc.Write(FILE_NAME, before);
        const auto untouched = [&, before = before] { EXPECT_EQ(pc.Read(FILE_NAME), before); };
        EXPECT_EQ(Open("X<F10>yn<Alt-S><Esc>", untouched, "<Alt-S>yY<F10>y"), 0) << before;
        EXPECT_THAT(pc.Screens(), Showed("bytes that you did not touch"));
        EXPECT_EQ(pc.Read(FILE_NAME), "XY" + after);
    }
}

TEST_F(EditorFilesTest, TheQuestionBelongsToTheFileThatWasLoaded) {
    pc.Write(FILE_NAME, "a\tb\n");
    pc.Link("C:\\SAME", "a.txt");

    Open("<Alt-A>b.txt<Enter><Alt-S><Alt-A>same<Enter>y");

    EXPECT_THAT(pc.Screen(), Shows("bytes that you did not touch"));
    EXPECT_EQ(pc.Read("C:\\B.TXT"), "a        b\n");
    EXPECT_EQ(pc.Read(FILE_NAME), "a\tb\n");
}

TEST_F(EditorFilesTest, AsksBeforeItReplacesWhatSomebodyElseWrote) {
    for (const std::string& theirs : {Dos("new"), Dos("old\nmore"), ""s}) {
        const auto write = [&] { pc.Write(FILE_NAME, theirs); };
        const auto kept = [&] { EXPECT_EQ(pc.Read(FILE_NAME), theirs); };
        EXPECT_EQ(Edit("old", "X", write, "<F10>yn<Alt-A><Enter>yn", kept, "<Alt-S>yY<F10>y"), 0);
        EXPECT_THAT(pc.Screens(), Showed("changed outside the editor"));
        EXPECT_EQ(pc.Read(FILE_NAME), Dos("XYold"));
    }
}

// Whether the file cannot be written, read or made, the refusal gives that reason.
TEST_F(EditorFilesTest, AFileThatThisUserMayNotWriteOrReadIsRefused) {
    pc.Link("C:\\THEIRS", "/etc/passwd");
    pc.Write("c/locked", "secret");
    fs::permissions(pc.Host("c/locked"), fs::perms::none);
    pc.MakeDirectory("c/shut");
    fs::permissions(pc.Host("c/shut"), fs::perms(0555));
    const AsOrdinaryUser user(pc);
    for (const auto& [script, path] : {std::pair{"theirs<F7>", "C:\\THEIRS"},
                                       {"locked<F7>", "C:\\LOCKED"},
                                       {"<Shift-F7>SHUT\\NEW.TXT<Enter>", "C:\\SHUT\\NEW.TXT"}}) {
        pc.Run(script);
        EXPECT_THAT(pc.Screen(), Shows("File access denied.")) << script;
        EXPECT_THAT(pc.Screen(), Shows("Unable to edit " + std::string(path) + '.')) << script;
    }
    fs::permissions(pc.Host("c/shut"), fs::perms(0755));
}

// As in a shared folder that belongs to somebody else: no other file can take the place of this one.
TEST_F(EditorFilesTest, AFileInADirectoryThatThisUserMayNotWriteIsSavedInPlace) {
    pc.Write(FILE_NAME, "text");
    const AsOrdinaryUser user(pc);
    const std::string inode = Shell("stat -c %i " + pc.Host(FILE_NAME).native());
    fs::permissions(pc.Host("c"), fs::perms(0555));

    const auto fillDisk = [&] { pc.Fail(FileCall::Reserve, "a.txt", dos::IoResult::DiskFull); };
    const auto whole = [&] { EXPECT_EQ(pc.Read(FILE_NAME), "text"); };
    Open(
        "X", fillDisk, "<F10>yn", whole, [&] { pc.StopFailing(); }, "<F10>y");
    fs::permissions(pc.Host("c"), fs::perms(0755));

    EXPECT_THAT(pc.Screens(), Showed("Disk full."));
    EXPECT_EQ(pc.Read(FILE_NAME), "Xtext\r\n");
    EXPECT_EQ(Shell("stat -c %i " + pc.Host(FILE_NAME).native()), inode);
    EXPECT_THAT(pc.Names("c"), ElementsAre("a.txt"));
}

// Root edits a file in a folder of another user, who puts a link to a private file of root's in its place.
// Whatever the answer, and whatever that file holds, the file stays as it is.
TEST_F(EditorFilesTest, ASaveWritesNoFileThatALinkPlantedSinceLeadsTo) {
    if (geteuid() != 0) GTEST_SKIP() << "needs a second user";
    for (const std::string& theirs : {Dos("notes"), "private\n"s}) {
        for (const bool yes : {true, false}) {
            pc.MakeDirectory("c/shared");
            pc.Write("c/shared/notes.txt", Dos("notes"));
            Shell("chown -R 65534:65534 '" + pc.Host("c/shared").native() + "'");
            pc.Write("c/secret", theirs);
            fs::permissions(pc.Host("c/secret"), fs::perms(0600));
            const auto plant = [&] {
                fs::remove(pc.Host("c/shared/notes.txt"));
                fs::create_symlink(pc.Host("c/secret"), pc.Host("c/shared/notes.txt"));
            };
            pc.launch.arguments = {"C:\\SHARED\\NOTES.TXT", "/EDIT", "/EXIT"};
            pc.Run("X", plant, "<F10>y", yes ? "y" : "n<Esc>y");

            EXPECT_THAT(pc.Screens(), Showed("now leads to another file")) << theirs;
            EXPECT_EQ(pc.Read("c/secret"), theirs) << yes;
            EXPECT_EQ(fs::status(pc.Host("c/secret")).permissions(), fs::perms(0600));
            EXPECT_EQ(fs::is_symlink(pc.Host("c/shared/notes.txt")), !yes);
            EXPECT_EQ(pc.Read("c/shared/notes.txt"), yes ? Dos("Xnotes") : theirs);
            fs::remove_all(pc.Host("c/shared"));
        }
    }
}

// Root edits a file in a subfolder of another user's folder, whose owner moves the subfolder away and puts
// a link to a private folder of root's at its name. The save goes into the edited file where it now lies; the
// private folder stays as it was, with or without a file of that name.
TEST_F(EditorFilesTest, ASaveGoesNowhereThatALinkPlantedSinceInPlaceOfItsFolderLeadsTo) {
    if (geteuid() != 0) GTEST_SKIP() << "needs a second user";
    for (const bool privateFile : {false, true}) {
        pc.MakeDirectory("c/shared/sub");
        pc.Write("c/shared/sub/notes.txt", Dos("notes"));
        Shell("chown -R 65534:65534 '" + pc.Host("c/shared").native() + "'");
        pc.MakeDirectory("c/private");
        fs::permissions(pc.Host("c/private"), fs::perms(0700));
        if (privateFile) pc.Write("c/private/notes.txt", "private\n");
        const auto plant = [&] {
            fs::rename(pc.Host("c/shared/sub"), pc.Host("c/shared/moved"));
            fs::create_directory_symlink(pc.Host("c/private"), pc.Host("c/shared/sub"));
        };
        pc.launch.arguments = {"C:\\SHARED\\SUB\\NOTES.TXT", "/EDIT", "/EXIT"};
        pc.Run("X", plant, "<F10>y");

        const auto entries = std::distance(fs::directory_iterator(pc.Host("c/private")), {});
        EXPECT_EQ(entries, privateFile ? 1 : 0) << privateFile;
        if (privateFile) {
            EXPECT_EQ(pc.Read("c/private/notes.txt"), "private\n");
        }
        EXPECT_EQ(pc.Read("c/shared/moved/notes.txt"), Dos("Xnotes"));
        fs::remove_all(pc.Host("c/shared"));
        fs::remove_all(pc.Host("c/private"));
    }
}

// The same after the text was saved under a new name in another folder of the shared one: the next save
// goes by that folder, held since, and not through the link that has taken its place.
TEST_F(EditorFilesTest, ASaveUnderANewNameHoldsItsFolderForTheNextSave) {
    if (geteuid() != 0) GTEST_SKIP() << "needs a second user";
    pc.MakeDirectory("c/shared/sub");
    pc.MakeDirectory("c/shared/other");
    pc.Write("c/shared/sub/notes.txt", Dos("notes"));
    Shell("chown -R 65534:65534 '" + pc.Host("c/shared").native() + "'");
    pc.MakeDirectory("c/private");
    fs::permissions(pc.Host("c/private"), fs::perms(0700));
    const auto plant = [&] {
        fs::rename(pc.Host("c/shared/other"), pc.Host("c/shared/moved"));
        fs::create_directory_symlink(pc.Host("c/private"), pc.Host("c/shared/other"));
    };
    pc.launch.arguments = {"C:\\SHARED\\SUB\\NOTES.TXT", "/EDIT", "/EXIT"};
    pc.Run("<Alt-A>C:\\SHARED\\OTHER\\COPY.TXT<Enter>X", plant, "<F10>y");

    EXPECT_TRUE(fs::is_empty(pc.Host("c/private")));
    EXPECT_EQ(pc.Read("c/shared/moved/copy.txt"), Dos("Xnotes"));
}

// The owner of a shared folder points the name of a file that an ordinary user edits there at that user's
// own private file. The file cannot be replaced there, and is not written through the link.
TEST_F(EditorFilesTest, ASaveInPlaceWritesNoFileThatALinkPlantedSinceLeadsTo) {
    if (geteuid() != 0) GTEST_SKIP() << "needs a second user";
    for (const std::string& theirs : {Dos("notes"), "private\n"s}) {
        pc.MakeDirectory("c/shared");
        pc.Write("c/shared/notes.txt", Dos("notes"));
        pc.Write("c/mine", theirs);
        fs::permissions(pc.Host("c/mine"), fs::perms(0600));
        {
            const AsOrdinaryUser user(pc);
            AsRoot([&] { Shell("chown 0:0 '" + pc.Host("c/shared").native() + "'"); });
            const auto plant = [&] {
                AsRoot([&] {
                    fs::remove(pc.Host("c/shared/notes.txt"));
                    fs::create_symlink(pc.Host("c/mine"), pc.Host("c/shared/notes.txt"));
                });
            };
            pc.launch.arguments = {"C:\\SHARED\\NOTES.TXT", "/EDIT", "/EXIT"};
            pc.Run(
                "X", plant, "<F10>yy", [&] { EXPECT_THAT(pc.Screen(), Shows("File access denied.")); },
                "n<Esc>y");
        }
        EXPECT_THAT(pc.Screens(), Showed("now leads to another file"));
        EXPECT_EQ(pc.Read("c/mine"), theirs);
        EXPECT_EQ(fs::status(pc.Host("c/mine")).permissions(), fs::perms(0600));
        fs::remove_all(pc.Host("c/shared"));
        fs::remove(pc.Host("c/mine"));
    }
}

// The owner of a shared folder puts a file of his own, open to all, in the place of the one that root edits
// there, and keeps another name of it. Yes replaces it with a file of the edited one's owner and
// permissions; either way his file stays as it was.
TEST_F(EditorFilesTest, ASaveWritesNoFilePutInThePlaceOfTheEditedOne) {
    if (geteuid() != 0) GTEST_SKIP() << "needs a second user";
    for (const std::string& theirs : {Dos("notes"), "theirs\n"s}) {
        for (const bool yes : {true, false}) {
            pc.MakeDirectory("c/shared");
            pc.Write("c/shared/notes.txt", Dos("notes"));
            fs::permissions(pc.Host("c/shared/notes.txt"), fs::perms(0640));
            Shell("chown -R 65534:65534 '" + pc.Host("c/shared").native() + "'");
            const auto plant = [&] {
                fs::remove(pc.Host("c/shared/notes.txt"));
                pc.Write("c/kept", theirs);
                fs::permissions(pc.Host("c/kept"), fs::perms(0666));
                fs::create_hard_link(pc.Host("c/kept"), pc.Host("c/shared/notes.txt"));
            };
            pc.launch.arguments = {"C:\\SHARED\\NOTES.TXT", "/EDIT", "/EXIT"};
            pc.Run("X", plant, "<F10>y", yes ? "y" : "n<Esc>y");

            EXPECT_THAT(pc.Screens(), Showed("Replace that file with the text?"));
            EXPECT_EQ(pc.Read("c/kept"), theirs) << yes;
            EXPECT_EQ(fs::status(pc.Host("c/kept")).permissions(), fs::perms(0666));
            EXPECT_EQ(pc.Read("c/shared/notes.txt"), yes ? Dos("Xnotes") : theirs);
            if (yes) {
                EXPECT_EQ(fs::status(pc.Host("c/shared/notes.txt")).permissions(), fs::perms(0640));
                EXPECT_EQ(Shell("stat -c %u '" + pc.Host("c/shared/notes.txt").native() + "'"), "65534\n");
            }
            fs::remove_all(pc.Host("c/shared"));
            fs::remove(pc.Host("c/kept"));
        }
    }
}

// An ordinary user edits his file in a folder of root's, who puts a file of his own, open to all, in its
// place. That file cannot be replaced there, and the save does not go into it.
TEST_F(EditorFilesTest, ASaveInPlaceWritesNoFilePutInThePlaceOfTheEditedOne) {
    if (geteuid() != 0) GTEST_SKIP() << "needs a second user";
    pc.MakeDirectory("c/shared");
    pc.Write("c/shared/notes.txt", Dos("notes"));
    {
        const AsOrdinaryUser user(pc);
        AsRoot([&] { Shell("chown 0:0 '" + pc.Host("c/shared").native() + "'"); });
        const auto plant = [&] {
            AsRoot([&] {
                fs::remove(pc.Host("c/shared/notes.txt"));
                pc.Write("c/shared/notes.txt", "theirs\n");
                fs::permissions(pc.Host("c/shared/notes.txt"), fs::perms(0666));
            });
        };
        pc.launch.arguments = {"C:\\SHARED\\NOTES.TXT", "/EDIT", "/EXIT"};
        pc.Run(
            "X", plant, "<F10>yy", [&] { EXPECT_THAT(pc.Screen(), Shows("File access denied.")); },
            "n<Esc>y");
    }
    EXPECT_THAT(pc.Screens(), Showed("Replace that file with the text?"));
    EXPECT_EQ(pc.Read("c/shared/notes.txt"), "theirs\n");
}

// A text loaded through a link still belongs to the file that the link leads to after many other files were
// read, here inserted.
TEST_F(EditorFilesTest, ASaveAfterManyOtherReadsStillGoesThroughTheLink) {
    pc.Write("c/real.txt", "old");
    pc.Link(FILE_NAME, "real.txt");
    std::string inserts;
    for (int file = 0; file < 10; ++file) {
        pc.Write("c/in" + std::to_string(file) + ".txt", "i");
        inserts += "<F4>in" + std::to_string(file) + ".txt<Enter>";
    }

    Open(inserts + "<F10>y");

    EXPECT_TRUE(fs::is_symlink(pc.Host(FILE_NAME)));
    EXPECT_EQ(pc.Read("c/real.txt"), Dos(std::string(10, 'i') + "old"));
}

// A write that fails halfway over the old contents: they are put back, or where that fails too, the message
// says that the file is damaged. Either way the text stays, and the next try saves it whole.
TEST_F(EditorFilesTest, ASaveInPlaceThatFailsHalfwayPutsTheOldFileBackOrSaysItIsDamaged) {
    const std::tuple<bool, const char*, std::string> cases[] = {
        {true, "Device write fault.", "text"},
        {false, "left the file damaged", "Xtet"},
    };
    for (const auto& [restorable, message, after] : cases) {
        pc.Write(FILE_NAME, "text");
        const AsOrdinaryUser user(pc);
        fs::permissions(pc.Host("c"), fs::perms(0555));
        bool failed = false;
        const auto failHalfway = [&, restorable = restorable] {
            host::InjectFileFaults([&failed, this, restorable](FileCall call, const std::string& path) {
                if (call != FileCall::Write || path.find("a.txt") == path.npos) return dos::IoResult::Ok;
                if (failed) return restorable ? dos::IoResult::Ok : dos::IoResult::WriteFault;
                failed = true;
                std::fstream(pc.Host(FILE_NAME), std::ios::in | std::ios::out | std::ios::binary) << "Xte";
                return dos::IoResult::WriteFault;
            });
        };
        const auto shown = [&, message = message, after = after] {
            EXPECT_THAT(pc.Screen(), Shows(message));
            EXPECT_EQ(pc.Read(FILE_NAME), after);
        };
        Open(
            "X", failHalfway, "<F10>y", shown, [&] { pc.StopFailing(); }, "y");
        fs::permissions(pc.Host("c"), fs::perms(0755));

        EXPECT_TRUE(failed);
        EXPECT_EQ(pc.Read(FILE_NAME), "Xtext\r\n");
        EXPECT_THAT(pc.Names("c"), ElementsAre("a.txt"));
    }
}

// Under a limit between the old size and the new, neither kind of save leaves less than the old file.
TEST_F(EditorFilesTest, ASaveBeyondTheFileSizeLimitKeepsTheOldFile) {
    const std::string old = NumberedLines(400);
    for (const bool inPlace : {true, false}) {
        pc.Write(FILE_NAME, Dos(old));
        const AsOrdinaryUser user(pc);
        if (inPlace) fs::permissions(pc.Host("c"), fs::perms(0555));
        rlimit before{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto limit = [&] {
            rlimit lower = before;
            lower.rlim_cur = Dos(old).size() + 10;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lower), 0);
        };
        const auto lift = [&] {
            EXPECT_EQ(pc.Read(FILE_NAME), Dos(old)) << inPlace;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
        };
        const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(Open(std::string(20, 'x'), limit, "<F10>y", lift, "y"), 0);
        std::signal(SIGXFSZ, ignored);
        fs::permissions(pc.Host("c"), fs::perms(0755));

        EXPECT_THAT(pc.Screens(), Showed("File size limit exceeded.")) << inPlace;
        EXPECT_EQ(pc.Read(FILE_NAME), Dos(std::string(20, 'x') + old)) << inPlace;
    }
}

// A link that takes the place of the old file while the question whether to overwrite it is on screen is
// replaced by the new file, and the file that it leads to stays as it was.
TEST_F(EditorFilesTest, SavingUnderANewNameOrExportingGoesThroughNoLinkPlantedDuringTheQuestion) {
    for (const auto& [keys, answer] :
         {std::pair{"<Alt-A>", "y"}, {"<Alt-B><Down><Alt-B><Alt-O><Alt-E>", "y<Space>"}}) {
        pc.Write("c/copy.txt", "old");
        pc.Write("c/secret", "private");
        fs::permissions(pc.Host("c/secret"), fs::perms(0600));
        const auto plant = [&] {
            fs::remove(pc.Host("c/copy.txt"));
            pc.Link("c/copy.txt", "secret");
        };
        Edit("text", keys, "copy.txt<Enter>", plant, answer);

        EXPECT_EQ(pc.Read("c/secret"), "private") << keys;
        EXPECT_EQ(fs::status(pc.Host("c/secret")).permissions(), fs::perms(0600));
        EXPECT_FALSE(fs::is_symlink(pc.Host("c/copy.txt"))) << keys;
        EXPECT_THAT(pc.Read("c/copy.txt"), HasSubstr("text\r\n")) << keys;
    }
}

// In a sticky directory like /tmp, only its owner may put another file in its place. In the user's own
// directory a new file would be the user's, and its owner could lose it.
TEST_F(EditorFilesTest, AFileOfAnotherUserIsSavedInPlaceAndKeepsItsOwner) {
    if (geteuid() != 0) GTEST_SKIP() << "needs a second user";
    const fs::path shared = pc.Host("").parent_path().native() + "-shared";
    for (const bool sticky : {true, false}) {
        fs::create_directory(shared);
        if (sticky) fs::permissions(shared, fs::perms(01777));
        if (!sticky) Shell("chown 65534:65534 '" + shared.native() + "'");
        std::ofstream(shared / "notes.txt") << "theirs";
        fs::permissions(shared / "notes.txt", fs::perms(0666));
        const std::string inode = Shell("stat -c %i '" + (shared / "notes.txt").native() + "'");
        pc.Link("C:\\NOTES", shared / "notes.txt");
        {
            const AsOrdinaryUser user(pc);
            pc.Run("notes<F7>X<F10>y");
        }
        EXPECT_EQ(Shell("cat '" + (shared / "notes.txt").native() + "'"), "Xtheirs\r\n") << sticky;
        EXPECT_EQ(Shell("stat -c %u '" + (shared / "notes.txt").native() + "'"), "0\n") << sticky;
        EXPECT_EQ(Shell("stat -c %i '" + (shared / "notes.txt").native() + "'"), inode) << sticky;
        fs::remove_all(shared);
        fs::remove(pc.Host("C:\\NOTES"));
    }
}

TEST_F(EditorFilesTest, SavingKeepsNamePermissionsAndLink) {
    pc.Write("c/.Long Name.sh", "old");
    fs::permissions(pc.Host("c/.Long Name.sh"), fs::perms(0750));
    pc.Link(FILE_NAME, ".Long Name.sh");

    Open("X<F10>y");

    EXPECT_THAT(pc.Names("c"), ElementsAre(".Long Name.sh", "a.txt"));
    EXPECT_TRUE(fs::is_symlink(pc.Host(FILE_NAME)));
    EXPECT_EQ(pc.Read("c/.Long Name.sh"), "Xold\r\n");
    EXPECT_EQ(fs::status(pc.Host(FILE_NAME)).permissions(), fs::perms(0750));
}

// Also over an old file that others could read.
TEST_F(EditorFilesTest, TextSavedUnderANewNameOrExportedIsOpenToNobodyElse) {
    for (const bool old : {false, true}) {
        // Over an old file, the question whether to overwrite it comes first.
        const std::string yes = old ? "y" : "";
        for (const std::string& script :
             {"<Alt-A>copy.txt<Enter>" + yes,
              "<Alt-B><Down><Alt-B><Alt-O><Alt-E>copy.txt<Enter>" + yes + "<Space>"}) {
            fs::remove(pc.Host("c/copy.txt"));
            if (old) pc.Write("c/copy.txt", "public");
            if (old) fs::permissions(pc.Host("c/copy.txt"), fs::perms(0644));
            pc.Write(FILE_NAME, "private\r\n");
            fs::permissions(pc.Host(FILE_NAME), fs::perms(0600));
            pc.SetTime(FILE_NAME, {.year = 1990, .month = 1, .day = 1});

            Open(script);

            EXPECT_THAT(pc.Read("c/copy.txt"), HasSubstr("private\r\n")) << script << old;
            EXPECT_EQ(fs::status(pc.Host("c/copy.txt")).permissions(), fs::perms(0600)) << script << old;
            EXPECT_GT(fs::last_write_time(pc.Host("c/copy.txt")), fs::last_write_time(pc.Host(FILE_NAME)))
                << "a save takes its own time";
        }
    }
}

// The save under the new name fails and is not tried again; the next save still goes by the file that the
// text came from.
TEST_F(EditorFilesTest, TextThatKeptItsNewNameAfterAFailedSaveStaysPrivate) {
    pc.Write("c/copy.txt", "public");
    fs::permissions(pc.Host("c/copy.txt"), fs::perms(0644));
    pc.Write(FILE_NAME, "private\r\n");
    fs::permissions(pc.Host(FILE_NAME), fs::perms(0600));
    pc.Fail(FileCall::Write, "/c/", dos::IoResult::DiskFull);

    Open(
        "<Alt-A>copy.txt<Enter>y", [&] { pc.StopFailing(); }, "n<F10>y");

    EXPECT_THAT(pc.Screens(), Showed("Do you want to try again to save this file?"));
    EXPECT_EQ(pc.Read("c/copy.txt"), "private\r\n");
    EXPECT_EQ(fs::status(pc.Host("c/copy.txt")).permissions(), fs::perms(0600));
}

// Where the old file cannot be replaced, its permissions stay, so the text does not go into it.
TEST_F(EditorFilesTest, PrivateTextGoesIntoNoFileThatOthersCanReadWhereItCannotBeReplaced) {
    for (const char* script :
         {"<Alt-A>copy.txt<Enter>y", "<Alt-B><Down><Alt-B><Alt-O><Alt-E>copy.txt<Enter>y<Space>"}) {
        pc.Write("c/copy.txt", "public");
        fs::permissions(pc.Host("c/copy.txt"), fs::perms(0644));
        pc.Write(FILE_NAME, "private\r\n");
        fs::permissions(pc.Host(FILE_NAME), fs::perms(0600));
        {
            const AsOrdinaryUser user(pc);
            fs::permissions(pc.Host("c"), fs::perms(0555));
            Open(script, "n<Esc>");
            fs::permissions(pc.Host("c"), fs::perms(0755));
        }
        EXPECT_THAT(pc.Screens(), Showed("File access denied.")) << script;
        EXPECT_EQ(pc.Read("c/copy.txt"), "public") << script;
    }
}

TEST_F(EditorFilesTest, AFailedSaveKeepsTheOldFileAndTheText) {
    for (const FileCall call : {FileCall::Create, FileCall::Write, FileCall::Sync, FileCall::Rename}) {
        fs::remove(pc.Host("D:\\B.TXT"));
        const auto fillDisk = [&] { pc.Fail(call, "/c/", dos::IoResult::DiskFull); };
        EXPECT_EQ(Edit("old", "X", fillDisk, "<F10>yyn<Alt-A>D:\\B.TXT<Enter><Esc>"), 0);
        pc.StopFailing();

        EXPECT_THAT(pc.Screens(), Showed("Disk full."));
        EXPECT_THAT(pc.Names("c"), ElementsAre("a.txt"));
        EXPECT_EQ(pc.Read(FILE_NAME), Dos("old"));
        EXPECT_EQ(pc.Read("D:\\B.TXT"), Dos("Xold"));
    }
}

TEST_F(EditorFilesTest, LeavingWithoutSavingKeepsTheOldFile) {
    for (const char* script : {"<Down><Esc>", "X<Esc>n<F10>n<Click 1,2>y", "X<Break> ", "X<F10><HangUp>"}) {
        EXPECT_NE(Edit("old", script), TestPc::STILL_RUNNING) << script;
        EXPECT_THAT(pc.Names("c"), ElementsAre("a.txt")) << script;
        EXPECT_EQ(pc.Read(FILE_NAME), Dos("old")) << script;
    }
}

TEST_F(EditorFilesTest, SaysWhyAFileCannotBeEdited) {
    const auto refused = [&](const std::string& message) {
        EXPECT_EQ(Open(" "), 0) << message;
        EXPECT_THAT(pc.Screens(), Showed(message));
    };
    const std::string zeros(70000, '\0');
    for (const std::string& bytes : {std::string(100, '\x02'), "U\0T\0F\0"s, zeros, "name" + zeros + 'x',
                                     NumberedLines(9000) + "\0x"s}) {
        pc.Write(FILE_NAME, bytes);
        refused("Not a text file!");
    }
    pc.Write(FILE_NAME, "text");
    fs::resize_file(pc.Host(FILE_NAME), 5LL << 30);
    refused("File too large to edit.");

    pc.Write(FILE_NAME, Dos(NumberedLines(31)));
    for (const auto& [memory, message] : {std::pair(LITTLE_MEMORY, "File too large to edit."),
                                          {1000, "Insufficient memory to load file."},
                                          {180, "Insufficient memory to use editor."}}) {
        pc.launch.freeMemory = memory;
        refused(message);
    }
    pc.launch.freeMemory = dos::DEFAULT_FREE_MEMORY;

    pc.Fail(FileCall::Read, "a.txt");
    refused("ERROR reading disk file.");
    pc.Fail(FileCall::Open, "a.txt", dos::IoResult::AccessDenied);
    refused("Unable to edit C:\\A.TXT.");
    pc.StopFailing();
    fs::permissions(pc.Host(FILE_NAME), fs::perms(0444));
    refused("File is read-only or a system file.");
}

TEST_F(EditorFilesTest, InsertsAndExports) {
    const std::string longLine(200, 'x');
    pc.Write("C:\\IN.TXT", Dos("1\n" + longLine + "\n3"));
    pc.Write("C:\\IN.BIN", "U\0T\0F\0"s);
    pc.Write("C:\\OUT.TXT", "old");

    EXPECT_EQ(
        Saved("ab",
              "<Right><F4>in.txt<Enter><F4>in.bin<Enter> <F4>none<Enter> <Alt-B><Ctrl-End><Alt-B><Alt-O>"
              "<Alt-E>out.txt<Enter>n<Alt-E>new.txt<Enter> "),
        Dos("a1\n" + longLine + "\n3b"));

    EXPECT_THAT(pc.Screens(), Showed("You can't insert it here."));
    EXPECT_THAT(pc.Screens(), Showed("Unable to insert C:\\NONE."));
    EXPECT_EQ(pc.Read("C:\\NEW.TXT"), Dos("1\n" + longLine + "\n3b"));
    EXPECT_EQ(pc.Read("C:\\OUT.TXT"), "old");

    Open([&] { pc.Fail(FileCall::Write, "/c/", dos::IoResult::DiskFull); }, "<Alt-E>out.txt<Enter>y");
    EXPECT_THAT(pc.Screen(), Shows("Disk error while writing output file."));
    EXPECT_THAT(pc.Screen(), Shows("Disk full."));
    EXPECT_EQ(pc.Read("C:\\OUT.TXT"), "old");
}

TEST_F(EditorFilesTest, AQuestionBeforeOverwritingShowsTheHostNameOfAnAlias) {
    pc.Write("c/holiday notes.txt", "old");
    pc.Write("c/other.txt", "other");
    for (const char* keys : {"<Alt-A>", "<Alt-B><Alt-C><Alt-E>"}) {
        Edit(
            "ab", keys, "holiday notes.txt<Enter>",
            [&] {
                EXPECT_THAT(pc.Screen(), Shows("already exists."));
                EXPECT_EQ(pc.Row(ScreenRows - 2, 13, 17), "holiday notes.txt") << keys;
            },
            "n",
            [&] { EXPECT_THAT(pc.Row(ScreenRows - 2), Not(HasSubstr("holiday"))) << "after the question"; },
            keys, "other.txt<Enter>",
            [&] {
                EXPECT_THAT(pc.Screen(), Shows("C:\\OTHER.TXT already exists."));
                EXPECT_THAT(pc.Row(ScreenRows - 2), Not(HasSubstr("holiday"))) << keys;
            },
            "n");
    }
    EXPECT_EQ(pc.Read("c/holiday notes.txt"), "old");
}

// The questions before a save replaces the file that was loaded. Somebody else may write it meanwhile.
TEST_F(EditorFilesTest, AQuestionBeforeASaveShowsTheHostNameOfTheFile) {
    const std::string host = "c/holiday notes.txt";
    const std::tuple<const char*, const char*, std::string, std::string> cases[] = {
        {"<F10>", "Ready to save this file", Dos("ours"), ""},
        {"<F10>y", "bytes that you did not touch", "a\tb\n", ""},
        {"<F10>y", "changed outside the editor", Dos("ours"), Dos("theirs")},
    };
    for (const int rows : {25, 24}) {
        pc.terminalRows = rows;
        for (const auto& [keys, question, text, theirs] : cases) {
            pc.Write(host, text);
            pc.launch.arguments = {"C:\\holiday notes.txt", "/EDIT", "/EXIT"};
            pc.Run(
                "X",
                [&] {
                    if (!theirs.empty()) pc.Write(host, theirs);
                },
                keys,
                [&, question = question] {
                    EXPECT_THAT(pc.Screen(), Shows(question));
                    EXPECT_EQ(pc.Row(ScreenRows - 2, 13, 17), "holiday notes.txt") << question << rows;
                },
                "n<Esc>y");
            EXPECT_EQ(pc.Read(host), theirs.empty() ? text : theirs) << question;
        }
    }
}

// The name offered for the new file stands for this one while it is left whole; a typed one is used as typed.
TEST_F(EditorFilesTest, TheOfferedNameStandsForTheFileInAnotherDirectory) {
    pc.Write("c/My Annual Report.txt", "report");
    pc.MakeDirectory("C:\\SUB");
    pc.launch.arguments = {"C:\\My Annual Report.txt", "/EDIT", "/EXIT"};
    pc.Run("<Alt-A><Home><Del>D<Enter><Alt-A>C:\\SUB\\MYAN~3E8.TXT<Enter><Esc>");
    EXPECT_THAT(pc.Names("d"), ElementsAre("My Annual Report.txt"));
    EXPECT_EQ(pc.Read("d/My Annual Report.txt"), Dos("report"));
    EXPECT_THAT(pc.Names("c/sub"), ElementsAre("myan~3e8.txt"));
}

TEST_F(EditorFilesTest, Prints) {
    Edit(std::string(82, 'x'), "<F5><Esc><F5> <Esc>");
    EXPECT_EQ(pc.Printed(),
              Dos(PadCentre(FILE_NAME, ' ', 80) + "\n\n" + std::string(80, 'x') + "\n>xx") + '\f');
}

TEST_F(EditorFilesTest, ThePanelEditsAndCreatesFiles) {
    pc.MakeDirectory("C:\\SUB");
    pc.Write("C:\\Z.TXT", "z");

    pc.Run("sub<F7> <Shift-F7>z.txt<Enter> <Home>z<F7>X<F10>y<Shift-F7>new.txt<Enter><Esc>");

    EXPECT_THAT(pc.Screens(), Showed("This is a directory, not a file."));
    EXPECT_THAT(pc.Screens(), Showed("This file already exists."));
    EXPECT_EQ(pc.Read("C:\\Z.TXT"), Dos("Xz"));
    EXPECT_EQ(pc.Read("C:\\NEW.TXT"), "");
    EXPECT_EQ(DirEntries[CursorIndex].name, "NEW.TXT");
}

TEST_F(EditorFilesTest, OnlyATypedPathCanBeTooLong) {
    std::string directory = "c", walk;
    for (int depth = 0; depth < 9; ++depth) {
        directory += "/abcdefgh";
        walk += "abc<Enter>";
    }
    pc.Write(directory + "/deep.txt", "deep");

    pc.Run(walk, "<Shift-F7>new<Enter> deep<F7>X<F10>y");

    EXPECT_THAT(pc.Screens(), Showed("Path is too long."));
    EXPECT_THAT(pc.Names(directory), ElementsAre("deep.txt"));
    EXPECT_EQ(pc.Read(directory + "/deep.txt"), Dos("Xdeep"));
}

// The code page has no such letters: the name cannot become another that a later one would share.
TEST_F(EditorFilesTest, ANewNameOutsideTheCodePageIsNotUsed) {
    for (const char* name : {"日本.txt", "sub/中文.txt"}) {
        pc.launch.arguments = {name, "/EDIT", "/Q"};
        pc.Run("<Esc>");
        EXPECT_THAT(pc.Screens(), Showed("Enter name of file to edit:")) << name;
    }
    EXPECT_THAT(pc.Names("c"), ElementsAre());
}

TEST_F(EditorFilesTest, TheEditSwitchAloneAsksForAName) {
    pc.Write(FILE_NAME, "a");
    pc.launch.arguments = {"/EDIT", "/Q"};
    pc.Run("a.txt<Enter>X<F10>y");
    EXPECT_THAT(pc.Screens(), Showed("Enter name of file to edit:"));
    EXPECT_EQ(pc.Read(FILE_NAME), Dos("Xa"));
}

}  // namespace
}  // namespace tests
