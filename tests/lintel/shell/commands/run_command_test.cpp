/*
 * Plays keys into whole runs of the program, started in a directory on D:, and checks what the
 * shell commands print, show and do to files. A test prepares files and launch settings, calls
 * pc.Run and then reads Output, which holds what the children of the latest run printed. Commands
 * arrive typed at the prompt or through hot key 1, whose globals a step sets inside the run. Files
 * and launch settings carry over from one run to the next within a test, so the order of runs
 * matters. Tests of signals and job control use a real terminal instead of the captured console.
 */
#include "lintel/shell/commands/run_command.h"

#include "lintel/shell/directory_list.h"
#include "lintel/ui/options.h"
#include "lintel/ui/path_entry.h"
#include "lintel/ui/user_hotkeys.h"
#include "platform/dos/drives.h"
#include "tests/support/real_terminal.h"

namespace tests {
namespace {

using namespace lintel;
namespace fs = std::filesystem;

class CommandTest : public PcTest {
protected:
    // The space in the directory's name makes a path that reaches the shell unquoted fall apart
    // into two words.
    CommandTest() {
        pc.MakeDirectory("d/my work");
        pc.launch.directory = pc.Host("d/my work");
    }

    void Write(const std::string& name, std::string_view contents = "") {
        pc.Write("d/my work/" + name, contents);
    }
    void WriteProgram(const std::string& name, const std::string& script) {
        Write(name, "#!/bin/sh\n" + script);
        fs::permissions(pc.Host("d/my work/" + name), fs::perms::owner_all);
    }
    const std::string& Output() { return pc.Console().output; }

    // The step is called only once the program is running, when the parameters here are gone, so
    // it must hold copies of both strings.
    static std::function<void()> HotKey(std::string path, std::string command) {
        return [=] {
            HotkeyPaths[1] = path;
            HotkeyCommands[1] = command;
        };
    }
};

// Each name would do harm if pasted in bare: "$(touch x)" would create a file, "-n" would be an
// option to cat, and "\xFF\xC3(" is not valid UTF-8.
TEST_F(CommandTest, ANameIsOneWordWhereverThePlaceholderStands) {
    const std::string names[] = {"$(touch x)", "a&b",      "it's", "-n",           "A long \"name\" %p.txt",
                                 "`touch x`",  "*",        "a\\",  "two\nlines\n", "\xFF\xC3(\r\x1A",
                                 "é=41 %1",    "\x02z\x03"};
    // Each file holds one "!", so the output counts the placeholders that found it: five operands
    // of the first cat, whose redirected input stays unread, two substitutions and two operands of
    // the last cat make nine. The %m behind # must stay in the comment, even when the name
    // contains a newline.
    const std::string command =
        "cat %f '%f' \"%f\" %p%f \"%p%f\" <%f; printf %s \"$(cat %f)\" \"`cat '%f'`\"; cat %m \"%m\" # %m";
    for (const std::string& name : names) {
        Write(name, "!");
        pc.Run(HotKey("", command), "<End> <Alt-F1> ");
        EXPECT_EQ(Output(), "!!!!!!!!!") << name;
        EXPECT_THAT(pc.Names("d/my work"), ElementsAre(name));
        // The next round's <End> must land on its own file, which therefore has to be the only
        // one.
        fs::remove(pc.Host("d/my work/" + name));
    }
}

// \x82 is é in code page 437 and must leave as UTF-8. %F stays because placeholders are lower
// case. The 200 letters make the command longer than a screen row and than the 127 characters of a
// DOS command tail, yet all of them must arrive.
TEST_F(CommandTest, TypedTextIsEchoedAndReachesTheHostWholeInUtf8) {
    Write("Long Name");
    const std::string filler(200, 'x');
    pc.Run(HotKey("", "echo \x82 %F old-%f " + filler), "<End><Alt-F1>");
    EXPECT_EQ(Output(), "é %F old-Long Name " + filler + '\n');
    EXPECT_THAT(pc.Screens(), Showed("D>echo é %F old-Long Name xxx"));
    EXPECT_EQ(pc.Row(25, 29), "Press ENTER to continue.");
}

TEST_F(CommandTest, ThePromptOffersTheDosNameAndRunsTheHostFile) {
    WriteProgram("a&b.exe", "echo ran \"$@\"");
    // The second <End> moves within the prompt and so keeps the offered name, while text typed at
    // once would replace it.
    pc.Run("<End>/<End> 1<Enter> ");
    EXPECT_THAT(pc.Screens(), Showed("Command to execute: A&B·"));
    EXPECT_EQ(Output(), "ran 1\n");

    Write("My notes.txt", "noted");
    pc.Run("<End>?<Home>cat <Enter> <Home>/");
    EXPECT_EQ(Output(), "noted");
    EXPECT_THAT(pc.Screen(), Shows("Command to execute: ·"));

    // Without arguments "$@" expands to no word at all; a single empty argument would print "ran"
    // with a space behind it.
    pc.Run([] { RunProgramFile("A&B.EXE"); }, " ");
    EXPECT_EQ(Output(), "ran\n");
}

// The case of the output tells the two apart: the offer NOTES becomes the host's "notes", whereas
// the same letters typed by hand stay NOTES. Text may be added around the offer, but a change
// inside it, even deleting the S and typing it again, turns it into plain text. History keeps the
// difference: a recalled offer still gives "notes", a recalled typed word does not.
TEST_F(CommandTest, OnlyTheOfferStandsForTheEntry) {
    Write("notes");
    const std::pair<const char*, const char*> cases[] = {
        {"echo NOTES", "NOTES\n"},
        {"<Home>echo NOTES <End> NOTES", "NOTES notes NOTES\n"},
        {"<Home>echo xx<Backspace>/<End>.bak", "x/notes.bak\n"},
        {"<End><Backspace>S<Home>echo ", "NOTES\n"},
        {"<Right>-<Home>echo ", "N-OTES\n"},
        {"<Home>echo <Enter> /<Up>", "notes\nnotes\n"},
        {"echo NOTES<Enter> /<Up><Enter> /<Up><Down><Home>echo ", "NOTES\nNOTES\nnotes\n"},
    };
    for (const auto& [keys, output] : cases) {
        pc.Run("<End>/", keys, "<Enter>");
        EXPECT_EQ(Output(), output) << keys;
    }
}

TEST_F(CommandTest, NothingButThePlaceholdersIsReplaced) {
    // Two spaces and a star reveal a name that the shell has split or expanded.
    Write("a  *");
    // The shell's own backslash rules must still hold around a name. Unquoted, \%f loses its
    // backslash and \\%f keeps one; in double quotes \%f keeps its backslash, and single quotes
    // keep both. Empty quotes between % and m part the placeholder, so %''m reaches printf as a
    // literal %m.
    const std::pair<const char*, const char*> cases[] = {
        {"printf [%s] %1 '%20' %% %m", "[%1][%20][%%][a  *]"},
        {R"(printf [%s] \%f \\%f \\\%m)", R"([a  *][\a  *][\a  *])"},
        {R"(printf [%s] "\%f" "\\%f" '\\%f')", R"([\a  *][\a  *][\\a  *])"},
        {R"(printf [%s] "`printf %s \%f \\\\%f`" | tr -d '\\')", "[a  *a  *]"},
        {R"(printf [%s] +%Y-%''m '%''m' "%""m")", "[+%Y-%m][%m][%m]"},
    };
    for (const auto& [command, output] : cases) {
        pc.Run(HotKey("", command), "<End> <Alt-F1>");
        EXPECT_EQ(Output(), output) << command;
    }
}

TEST_F(CommandTest, AnEmptyCommandIsTheUsersShell) {
    // A shell that only prints its directory proves both that $SHELL was started and where.
    WriteProgram("shell", "pwd");
    pc.launch.environment["SHELL"] = pc.Host("d/my work/shell");
    for (const char* keys : {"<Shift-F5> ", "/<Enter> ", "/*<Enter> "}) {
        pc.Run(keys);
        EXPECT_THAT(pc.Screens(), Showed("Type EXIT to return to Lintel."));
        EXPECT_EQ(Output(), pc.Host("d/my work\n"));
    }
}

// Both files are marked before the command runs. Afterwards b keeps its mark and its 2 bytes, a
// has dropped out of the total, and the new file is listed unmarked.
TEST_F(CommandTest, TheListIsReadAgainWithItsMarks) {
    Write("a", "1");
    Write("b", "22");
    pc.Run("+/rm a; touch new<Enter> ");
    EXPECT_THAT(pc.Screen(), ::testing::AllOf(Shows("NEW"), Shows("1 file marked, totalling 2 bytes.")));
}

TEST_F(CommandTest, RefusedCommandsRunNowhere) {
    Write("lintel.exe");
    // Leading spaces do not hide the program's name, %m needs a marked entry, and lintel.exe as a
    // path exists but is a file. The empty Output shows that no command was started.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "  lintelx", "from within itself!"},
        {"", "echo %m", "Hence, this command has no effect."},
        {"c:\\none", "echo ran", "The desired path does not exist."},
        {"q:\\", "echo ran", "The desired path does not exist."},
        {"lintel.exe", "echo ran", "The desired path does not exist."},
    };
    for (const auto& [path, command, message] : cases) {
        pc.Run(HotKey(path, command), "<Alt-F1>");
        EXPECT_THAT(pc.Screen(), Shows(message)) << path << command;
        EXPECT_EQ(Output(), "");
    }
    pc.Run("<End>/<Enter>");
    EXPECT_THAT(pc.Screen(), Shows("from within itself!"));
    pc.Run("/lintel /ver<Enter>");
    EXPECT_THAT(pc.Screen(), Shows("Press ENTER to continue."));

    // The directory goes only after the program has started in it, so it is the command that finds
    // it missing.
    pc.Run([&] { fs::remove_all(pc.Host("d/my work")); }, "/echo ran<Enter>");
    EXPECT_THAT(pc.Screen(), Shows("The desired path does not exist."));
}

// The command runs in the hot key's path, but %p still means the directory of the list: pwd prints
// Other Place while rmdir removes "my work". The current drive stays D.
TEST_F(CommandTest, AHotKeyRunsInItsPathOrGoesThere) {
    pc.MakeDirectory("c/Other Place");
    pc.Run(HotKey("c:\\other place\\", "pwd; rmdir %p"), "<Alt-F1> <Esc>",
           [] { EXPECT_EQ(dos::CurrentDrive(), 'D'); });
    EXPECT_EQ(Output(), pc.Host("c/Other Place\n"));
    EXPECT_FALSE(pc.Exists("d/my work"));

    pc.launch.directory = pc.Host("d");
    // With a path and no command the key goes there instead. HotKey fills entry 1 alone, so Alt-F2
    // can only beep.
    pc.Run(HotKey("c:", ""), "<Alt-F1><Alt-F2>");
    EXPECT_EQ(PathHistory[0], "C:\\");
    EXPECT_EQ(pc.Beeps(), 1);
}

TEST_F(CommandTest, TheCommandRunsAsTypedForEachMarkedEntry) {
    Write("first one", "1");
    Write("second", "2");
    // The whole line runs once per entry. Thus > truncates twice and leaves just "2", while >>
    // collects "old12". A quoted '>' is an ordinary word, and the cd of the first entry must not
    // carry over, or my* would not be found for the second.
    const std::pair<const char*, const char*> cases[] = {
        {"cat %m >../all", "2"},
        {"cat %m '>' 2>/dev/null >>../all", "old12"},
        {"cd .. && cat my*/%m >>all", "old12"},
    };
    for (const auto& [command, all] : cases) {
        pc.Write("d/all", "old");
        pc.Run(HotKey("", command), "+<Alt-F1> ");
        EXPECT_EQ(pc.Read("d/all"), all) << command;
    }
    pc.Run("+/echo %m >../%m<Enter> ");
    EXPECT_EQ(pc.Read("d/second"), "second\n");
    EXPECT_THAT(pc.Names("c"), IsEmpty());
}

TEST_F(CommandTest, BatchFilesAreCalledAndGetTheirArguments) {
    // As in DOS, a batch file started without call does not return, so "not reached" stays
    // unprinted. The outer file itself is called, which lets the second marked entry have its
    // turn. "a b" arrives whole as %1 and leaves %2 empty.
    pc.Write("bin/BACKUP.BAT", "echo saving %1%2\r\ncall inner.bat\r\ninner\r\necho not reached\r\n");
    pc.Write("bin/inner.bat", "echo inner");
    pc.launch.environment["PATH"] += ':' + pc.Host("bin").native();
    Write("a b");
    Write("c");
    pc.Run("+/backup %m<Enter> ");
    EXPECT_EQ(Output(), "saving a b\ninner\ninner\nsaving c\ninner\ninner\n");

    pc.Run("/rm *<Enter> ");
    Write("echo.bat", "echo batch");
    Write("loop.bat", "call loop\ncall loop");
    WriteProgram("true", "echo program");
    // A typed echo is the built-in command, not echo.bat. loop.bat calls itself endlessly, yet the
    // run must get past it. Then echo.bat and true are marked, and as %m they mean the files in
    // the list, even where the shell has a command of that name.
    pc.Run("/echo host<Enter> /loop<Enter> <Down> <Down> /%m<Enter> ");
    EXPECT_EQ(Output(), "host\nbatch\nprogram\n");
}

TEST_F(CommandTest, TheLinesOfABatchFileShareTheirDirectory) {
    Write("inner.bat", "echo wrong one");
    Write("one\n/INNER.BAT", "cd sub\r\nexit\r\necho not reached");
    Write("one\n/sub/1");
    Write("two/inner.bat", "exec 9>/dev/null; cd sub");
    Write("two/sub/2");
    Write("two/3");
    pc.Link("d/my work/link", pc.Host("d/my work/two/sub"));
    // The cd .. must undo "cd link" by name; the link's real parent is two, where cd %1 would
    // fail. The faulty if prints an error but does not end the batch. inner is then looked up in
    // the directory reached so far, and its own cd sub lasts until ls, which prints 1 and then 2.
    pc.Write("bin/tour.bat", "cd link # in\ncd ..\ncd %1\nif ( 2>/dev/null\ncall inner\nls\n");
    pc.launch.environment["PATH"] += ':' + pc.Host("bin").native();

    pc.Run("<Down><Down>  /tour %m<Enter> /ls -d two<Enter>");
    EXPECT_THAT(Output(), ::testing::MatchesRegex("[^\n]*rror[^\n]*\n1\n[^\n]*rror[^\n]*\n2\ntwo\n"));
}

TEST_F(CommandTest, TheScreenSaverLeavesTheOutputAlone) {
    // 61000 ms is just past the saver's one minute, and a single <Enter> must still lead back to
    // the list.
    pc.Run([] { SaverMinutes = 1; }, "/true<Enter><Wait 61000><Enter>");
    EXPECT_THAT(pc.Screen(), Shows("<Parent Directory>"));
}

TEST_F(CommandTest, TheBatchFileIsFreshAndPrivateOrNothingRuns) {
    Write("a");
    pc.Write("precious", "kept");
    // Writing through this link would overwrite the file it points to. The batch file must be new,
    // with mode 600, and "precious" must keep its contents.
    pc.Link("c/lttmp$$$.bat", pc.Host("precious"));
    pc.Run("+/stat -c %a ../../c/*.bat # %m<Enter> ");
    EXPECT_EQ(Output(), "600\n");
    EXPECT_EQ(pc.Read("precious"), "kept");

    pc.Fail(host::FileCall::Write, "lttmp", dos::IoResult::DiskFull);
    pc.Run("+/echo %m<Enter>");
    EXPECT_THAT(pc.Screen(), Shows("in the path C:\\."));
    pc.StopFailing();
    pc.Run(HotKey("", "echo %m"), "+<Alt-F1><Busy 1><Esc>");
    EXPECT_THAT(pc.Screen(), Shows("Unable to create a temporary batch file"));
    // Neither failed attempt may leave a partly written file, and the link is gone too.
    EXPECT_THAT(pc.Names("c"), IsEmpty());
}

TEST_F(CommandTest, ABatchStopsWhenItsDirectoryHasGone) {
    Write("a");
    Write("b");
    // The first entry's command removes the directory, so the second has nowhere to run and must
    // be skipped.
    pc.Run("+/echo %m; rm -r %p<Enter> ");
    EXPECT_EQ(Output(), "a\n");
}

TEST_F(CommandTest, TheChildHasTheRealTerminal) {
    Write("a");
    Write("b");
    const RealTerminal terminal(pc);
    terminal.Enter("lintel /q /noems; echo code $?");
    // Until the command clears it, the screen shows the round before: each round waits for words of its own.
    for (const auto& [round, key] : {std::pair("1", "C-c"), std::pair("2", "'C-\\'")}) {
        const std::string first = std::string(round) + " at a\n";
        ASSERT_TRUE(terminal.WaitFor("<Parent Directory>"));
        // cat waits for the key's signal, and ulimit keeps SIGQUIT from dumping core. The signal
        // has to end the whole batch, not just the command for the first entry, hence no "at b".
        terminal.Enter(std::string("+/ulimit -c 0; stty -echo; clear; echo ") + round + " at %m; cat");
        ASSERT_TRUE(terminal.WaitFor(first));
        terminal.Keys(key);
        ASSERT_TRUE(terminal.WaitFor("Press ENTER to continue."));
        EXPECT_THAT(terminal.Text(), ::testing::AllOf(HasSubstr(first), Not(HasSubstr("at b"))));
        terminal.Keys("Enter");
    }
    ASSERT_TRUE(terminal.WaitFor("2 files marked"));
    // Both flags must be 1 again after the children: mouse reporting and the alternate screen.
    EXPECT_EQ(terminal.Tmux("display -p '#{mouse_button_flag}#{alternate_on}'"), "11\n");

    // A shell that is killed cannot hand the terminal back.
    terminal.Keys("S-F5");
    ASSERT_TRUE(terminal.WaitFor("Type EXIT to return to Lintel."));
    terminal.Enter("kill -9 $$");
    ASSERT_TRUE(terminal.WaitFor("Press ENTER to continue."));
    // $PPID is the program itself, and 143 is 128 plus 15, the number of SIGTERM. Even when ended
    // like this it must clear up its files on C:.
    terminal.Enter(" /clear; kill $PPID; sleep 60");
    EXPECT_TRUE(terminal.WaitFor("code 143"));
    EXPECT_THAT(pc.Names("c"), IsEmpty());
}

TEST_F(CommandTest, TheTerminalIsTheChildsUntilItHasEnded) {
    // The pager ignores both signals, so it outlives the shell's interruption and must still get
    // its line from the terminal. "went on" must not follow, because the command as a whole was
    // interrupted.
    WriteProgram("pager", "trap '' INT QUIT; echo paging $1; read line; echo \"got $line\"");
    const RealTerminal terminal(pc);
    terminal.Enter("SHELL=bash PROMPT_COMMAND='echo in bash' lintel /q");
    // Until the command clears it, the screen shows the round before: each round waits for its own pager.
    for (const auto& [round, key] : {std::pair("1", "C-c"), std::pair("2", "'C-\\'")}) {
        ASSERT_TRUE(terminal.WaitFor("<Parent Directory>"));
        terminal.Enter(std::string("/clear; ulimit -c 0; echo|./pager ") + round +
                       " </dev/tty; echo went on");
        ASSERT_TRUE(terminal.WaitFor(std::string("paging ") + round));
        terminal.Keys(key);
        terminal.Enter("it");
        ASSERT_TRUE(terminal.WaitFor("Press ENTER to continue."));
        EXPECT_THAT(terminal.Text(), ::testing::AllOf(HasSubstr("got it"), Not(HasSubstr("went on"))));
        terminal.Keys("Enter");
    }
    for (const char* command : {"/*", "/bash"}) {
        ASSERT_TRUE(terminal.WaitFor("<Parent Directory>"));
        terminal.Enter(command);
        ASSERT_TRUE(terminal.WaitFor("in bash"));
        // suspend stops bash, and exit cannot run until bash is resumed; without that the wait
        // below would time out.
        terminal.Enter("clear; suspend; exit");
        ASSERT_TRUE(terminal.WaitFor("Press ENTER to continue."));
        terminal.Keys("Enter");
    }
}

}  // namespace
}  // namespace tests
