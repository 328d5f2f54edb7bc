/*
 * Runs the launcher in two ways. Launch calls it inside the test on the emulated PC, whose console
 * records the error text and the program chosen to follow. The last two tests start the real
 * tomewrt from a shell or in a tmux terminal, to see what only real processes show: the hand-over
 * by exec, and mouse reports turned on and off.
 */
#include "launcher/launcher.h"

#include "tests/support/real_terminal.h"

namespace tests {
namespace {

namespace fs = std::filesystem;

class LauncherTest : public PcTest {
protected:
    int Launch() { return pc.RunProgram(launcher::launcher_program()); }
    void AddPicture() { fs::copy_file(ProgramPath("_splash.pcx"), pc.Host("c/_splash.pcx")); }
    void AddProgram(const std::string& path, const std::string& contents = "#!/bin/sh\n") {
        pc.Write(path, contents);
        // The host starts only files with execute permission, which a file that is merely written
        // does not get.
        fs::permissions(pc.Host(path), fs::perms::owner_all);
    }
};

TEST_F(LauncherTest, ShowsThePictureAMomentAndStartsTheFirstRecordsProgramItFinds) {
    AddPicture();
    // A folder that does not exist and an empty entry come before the useful one, and the search
    // must get past both.
    pc.launch.environment["PATH"] = "/nonexistent::" + pc.Host("bin").native();
    // This has the right name but no execute permission, so the first round must pass over it and
    // find the one in bin. In the second round both programs exist, and the one on drive C comes
    // first.
    pc.Write("c/TOMECOR.EXE", "not a program of the host");
    for (const char* program : {"bin/tomecor", "c/tomecor.exe"}) {
        AddProgram(program);
        Launch();
        EXPECT_EQ(pc.Console().successor, pc.Host(program));
        EXPECT_EQ(pc.Console().errors, "");
        EXPECT_GE(pc.Console().Now(), std::chrono::seconds(1));
        ASSERT_TRUE(pc.Screen().picture);
        EXPECT_EQ(pc.Screen().picture->height, 480);
    }
}

TEST_F(LauncherTest, EachFailureOnAVgaSaysSoInTextMode) {
    const auto expectFailure = [&](int exitCode, const std::string& message) {
        EXPECT_EQ(Launch(), exitCode);
        EXPECT_EQ(pc.Console().errors, message);
        EXPECT_EQ(pc.Console().successor, "");
        EXPECT_FALSE(pc::ShownScreen().picture);
    };
    AddPicture();
    expectFailure(255, "ERROR: could not start TOMECOR.EXE.\n");

    // With a program to start, the failures from here on can only come from the display or the
    // picture.
    AddProgram("c/tomecor");
    const std::string unreadable = "\n Program ERROR:  Could not read file  _splash.pcx\n";
    fs::resize_file(pc.Host("c/_splash.pcx"), 5000);
    expectFailure(2, unreadable);
    fs::remove(pc.Host("c/_splash.pcx"));
    expectFailure(2, unreadable);

    // The picture is still missing, so this also shows that the mode is set before the file is
    // read.
    pc.terminalRows = 0;
    expectFailure(2, "ERROR: could not set display adapter to mode 18.\n");
}

TEST_F(LauncherTest, OtherAdaptersGetTheTextTitle) {
    const auto blanks = [](int count) { return std::string(count, ' '); };
    for (const char* adapter : {"mcga", "ega", "cga", "mono"}) {
        pc.launch.environment["PC_ADAPTER"] = adapter;
        // Neither a picture nor a program is there: the title needs no picture, and 255 reports
        // the missing program.
        EXPECT_EQ(Launch(), 255);
        EXPECT_EQ(pc.Console().outputClearings, 1);
        EXPECT_THAT(pc.Console().errors,
                    ::testing::AllOf(
                        ::testing::StartsWith("\n\n\n" + blanks(24) + "an ATELIER::LOOMS(tm) application"),
                        HasSubstr("\xBA   Tomewright(tm):  book library records  \xBA"),
                        ::testing::EndsWith(blanks(37) + '\n')));
    }
}

TEST_F(LauncherTest, TheRecordsProgramGetsTheProcessAndTheEnvironmentButNoArguments) {
    AddProgram("c/tomecor", "#!/bin/sh\necho \"$$ $# $PC_ADAPTER\"\n");
    pc.launch.environment["PC_ADAPTER"] = "ega";
    // The shell prints its process number and is then replaced by tomewrt. If tomecor in turn
    // replaces that, its script prints the same number, so process 4711 gives "4711" and then
    // "4711 0 ega". The 0 shows that "ignored" was not passed on.
    const std::string output = Shell("echo $$; exec " + EnvironmentOf(pc) + "tomewrt ignored </dev/null 2>" +
                                     pc.Host("title").native());
    const std::string process = output.substr(0, output.find('\n'));
    EXPECT_EQ(output, process + '\n' + process + " 0 ega\n");
    // On a real terminal the box character 0xBA of the PC's character set comes out as its Unicode
    // equivalent.
    EXPECT_THAT(pc.Read("title"), HasSubstr("║   Tomewright(tm):"));
}

TEST_F(LauncherTest, InATerminalTheMouseTypesIntoTheStandIn) {
    AddPicture();
    pc.launch.environment["LINTEL_HOME"] = pc.Host("never/used");
    const RealTerminal terminal(pc);
    // tmux sets this flag while the program in the terminal asks for reports of all mouse motion.
    const auto reportsMotion = [&] { return terminal.Tmux("display -p '#{mouse_all_flag}'") == "1\n"; };
    terminal.Enter("tomewrt; echo ended with $?");
    ASSERT_TRUE(terminal.WaitFor("ISPRN() = .T."));
    EXPECT_TRUE(reportsMotion());

    // Each report is button;column;row, ending in M for a press or a move and m for a release.
    // Here the left and the middle button click, then code 35 moves without a button, two rows
    // down and seven columns to the right, and x is typed.
    terminal.Bytes("\033[<0;5;5M\033[<0;5;5m\033[<1;5;5M\033[<1;5;5m\033[<35;5;7M\033[<35;12;7Mx");
    EXPECT_TRUE(terminal.WaitFor(
        "1C0Dh  Enter\nKey 2: 3B00h  F1\nKey 3: 5000h  Down\nKey 4: 4D00h  Right\nKey 5: 2D78h  x"));

    terminal.Bytes("\033[<2;12;7M");
    EXPECT_TRUE(terminal.WaitFor("ended with 0"));
    EXPECT_THAT(terminal.Text(), HasSubstr("M_SET_OFF() = .T."));
    // Reports that stayed on would fill the shell's input with escape sequences.
    EXPECT_FALSE(reportsMotion());
}

}  // namespace
}  // namespace tests
