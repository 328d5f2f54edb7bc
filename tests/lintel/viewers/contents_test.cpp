/*
 * Checks ShowContents on directories, programs and files it does not know, along with the boxes
 * that describe a file or offer to view it as binary. Two results matter together: the return
 * value says whether the file was dealt with, and ViewAsBinaryRequest tells the caller to show it
 * raw. The last test goes through the whole program to start a command on the host.
 */
#include "lintel/viewers/contents.h"

#include "lintel/ui/paged_output.h"
#include "lintel/ui/text.h"
#include "tests/lintel/viewers/contents_fixture.h"

namespace tests {
namespace {

using namespace lintel;

TEST_F(ContentsTest, ListsADirectoryWithItsSubdirectoriesFirst) {
    for (const char* name : {"a.txt", ".hidden", "zoo/x"}) pc.Write(std::string("c/sub/") + name);
    // The times are set after all files exist, since creating an entry changes its directory's
    // time. The dot file is missing from the expected list.
    for (const char* path : {"c/sub/a.txt", "c/sub/zoo", "c/sub"}) pc.SetTime(path, {1994, 3, 7, 9, 5});
    EXPECT_THAT(Listing("SUB"),
                ::testing::EndsWith("------------\n"
                                    "                    [DIR]   03/07/1994  09:05  <.>\n"
                                    "                    [DIR]   03/07/1994  09:05  <..>\n"
                                    "                    [DIR]   03/07/1994  09:05  <ZOO>\n"
                                    "                         0  03/07/1994  09:05  A.TXT\n"));
    EXPECT_THAT(pc.Screens(), Showed("Contents of Directory"));

    EXPECT_TRUE(View("SUB", "<F6> <Esc>"));
    EXPECT_THAT(pc.Screens(), Showed("Directories cannot be displayed in raw binary mode."));
    EXPECT_THAT(pc.Screens(), Not(Showed("Raw File Dump")));
}

TEST_F(ContentsTest, WhatNobodyRecognisesIsLeftToTheCaller) {
    pc.Write("C:\\PLAIN.TXT", "Just some words.\r\n");
    pc.Write("C:\\EMPTY");
    for (const char* name : {"PLAIN.TXT", "EMPTY", "MISSING"}) {
        EXPECT_FALSE(View(name)) << name;
        EXPECT_EQ(Description(name), "") << name;
    }
}

TEST_F(ContentsTest, BoxesShowATildeAsItself) {
    pc.Call([] { ShowDescription("A~1.X is", "B~2"); });
    EXPECT_THAT(pc.Screen(), ::testing::AllOf(Shows("A~1.X is"), Shows("B~2")));

    for (const auto& [script, binary] : {std::pair{"<Click F6>", true}, {"<F6>", true}, {"x", false}}) {
        // Starting from the opposite answer proves that the call set it.
        bool answer = !binary;
        pc.Call([&] { answer = AskViewAsBinary("Cannot.", "A~1.X"); }, script);
        EXPECT_THAT(pc.Screens(), Showed("to view A~1.X as binary"));
        EXPECT_EQ(std::pair(answer, ViewAsBinaryRequest), std::pair(binary, binary)) << script;
    }
}

// The header is 24 + 36 + 4 = 64 bytes. Its last field, at offset 60, holds 64, the place where NE
// stands; \x40 at offset 24 marks a newer kind of program.
std::string WindowsProgram() { return Field("MZ", 24) + Field("\x40", 36) + Number(64, 4) + "NE"; }

TEST_F(ContentsTest, IdentifiesPrograms) {
    // SHELL.COM is recognised as the interpreter through COMSPEC, not by its name.
    pc.launch.environment["COMSPEC"] = "C:\\SHELL.COM";
    // What the box offers after the description: no key at all, viewing as binary, or running as
    // well.
    enum Offer { NONE, BINARY, RUN };
    const std::tuple<std::string, std::string, std::string, Offer> cases[] = {
        {"A.COM", "", " is a runnable program or command", RUN},
        {"SHELL.COM", "", " is the current DOS command interpreter.", RUN},
        {"A.EXE", Field("MZ", 28) + "LZ91", " is a DOS executable program file|Compressed using LZEXE", RUN},
        {"LINTEL.EXE", "MZ", " is probably a version of this Lintel program.", BINARY},
        {"A.OVL", "MZ", " is an .EXE program file, renamed to a different extension", NONE},
        {"A.SCR", WindowsProgram(), " is a Windows screen saver", BINARY},
        {"A.FON", WindowsProgram(), " is a Windows bitmap font", NONE},
    };
    for (const auto& [name, contents, description, offer] : cases) {
        SCOPED_TRACE(name);
        pc.Write("C:\\" + name, contents);
        EXPECT_EQ(Description(name), name + description);
        EXPECT_EQ(View(name, offer == NONE ? "" : "x"), offer != NONE);
        EXPECT_EQ(::testing::Value(pc.Screens(), Showed("to run it")), offer == RUN);
        // F6 leaves the file untaken but sets the request. With NONE it is untaken too, and no
        // request is made.
        EXPECT_FALSE(View(name, offer == NONE ? "" : "<Click F6>"));
        EXPECT_EQ(ViewAsBinaryRequest, offer != NONE);
    }
    Abuse("A.SCR");
}

TEST_F(ContentsTest, RunsAProgramByItsHostName) {
    // The name holds a quote, blanks and a command substitution. If the host's shell expanded it,
    // a file x would appear, which the last check rules out.
    pc.Write("c/it's $(touch x).com", "#!/bin/sh\necho ran\n");
    Tool("chmod +x *.com");
    pc.Run("<End><Enter>/<Enter>");
    EXPECT_EQ(pc.Console().output, "ran\n");
    EXPECT_FALSE(pc.Exists("c/x"));
}

}  // namespace
}  // namespace tests
