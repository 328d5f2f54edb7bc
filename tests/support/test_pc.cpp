/*
 * Gives a test a scratch folder with two drives and a home directory, and runs programs on it with
 * a scripted headless host. The file helpers all find their files through Host, so they accept the
 * same two kinds of path. The launch settings last from run to run, while each run gets a new
 * headless host, whose screens stay readable until the next run. Faults are injected through
 * functions outside the object, so the destructor has to take them back.
 */
#include "tests/support/test_pc.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "lintel/shell/program.h"
#include "lintel/ui/text.h"
#include "platform/base/code_page.h"
#include "platform/base/names.h"

namespace host {

std::string ScreenText(const Screen& screen) {
    std::string text;
    for (int row = 1; row <= screen.Rows(); ++row) text += RowText(screen, row) + '\n';
    return text;
}

void PrintTo(const Screen& screen, std::ostream* out) { *out << '\n' << ScreenText(screen); }

}  // namespace host

namespace tests {
namespace {

namespace fs = std::filesystem;

// Serves as user and as group number. The chown command in AsOrdinaryUser spells the same number
// out, so the two must change together.
constexpr uid_t NOBODY = 65534;

// Searches all rows joined by line feeds, so a phrase that wraps onto the next row is not found in
// one piece.
MATCHER_P(ShowsText, text, "") { return host::ScreenText(arg).find(text) != std::string::npos; }

}  // namespace

::testing::Matcher<const host::Screen&> Shows(const std::string& text) { return ShowsText(text); }

::testing::Matcher<const std::vector<host::Screen>&> Showed(const std::string& text) {
    return ::testing::Contains(Shows(text));
}

TestPc::TestPc() {
    // mkdtemp writes the unique name over the X's, so it needs a string that it may change.
    std::string pattern = fs::canonical(fs::temp_directory_path()) / "lintel-XXXXXX";
    root_ = mkdtemp(pattern.data());
    for (const char* folder : {"c", "d", "home"}) MakeDirectory(folder);
    launch.arguments = {"/Q"};
    launch.directory = Host("c");
    // The program directory lies on neither drive, so it becomes E:. There are no diskette drives.
    launch.environment = {{"PC_DRIVE_A", ""},        {"PC_DRIVE_C", Host("c")},
                          {"PC_DRIVE_D", Host("d")}, {"LINTEL_HOME", Host("home")},
                          {"HOME", Host("home")},    {"PATH", "/usr/local/bin:/usr/bin:/bin"}};
}

TestPc::~TestPc() {
    StopFailing();
    host::InjectSpaceReports(nullptr);
    host::NumberEachSpelling("");
    // These two also cope with closed directories and with paths of any length.
    const std::string root = root_;
    Shell("chmod -R u+rwX '" + root + "'; rm -rf '" + root + "'");
}

// "C:\DOCS\A.TXT" becomes "c:\docs\a.txt", then "c:/docs/a.txt", and without its colon
// "c/docs/a.txt" below the root. A path without a drive keeps its case.
fs::path TestPc::Host(std::string_view path) const {
    if (!dos::HasDrive(path)) return root_ / path;
    return root_ / lintel::RemoveChar(lintel::ReplaceChar(dos::LowerCase(path), '\\', '/'), ':');
}

void TestPc::Write(std::string_view path, std::string_view contents) const {
    fs::create_directories(Host(path).parent_path());
    std::ofstream file(Host(path), std::ios::binary);
    // The flush brings out write errors while the stream can still be tested; the destructor of
    // the file would swallow them.
    EXPECT_TRUE(file << contents << std::flush) << "cannot write " << path;
}

void TestPc::MakeDirectory(std::string_view path) const { fs::create_directories(Host(path)); }

void TestPc::Link(std::string_view path, const std::string& target) const {
    fs::create_symlink(target, Host(path));
}

void TestPc::SetTime(std::string_view path, const dos::DateTime& time) const {
    const timespec stamp{host::FromLocalTime(time).seconds, 0};
    const timespec times[] = {stamp, stamp};
    // Sets the time of a symbolic link itself and not that of its target.
    EXPECT_EQ(utimensat(AT_FDCWD, Host(path).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

std::string TestPc::Read(std::string_view path) const {
    // Links are followed here, so a link to a file reads as that file, while a directory or a
    // broken link gives the fixed text.
    if (!fs::is_regular_file(Host(path))) return "(no such file)";
    std::ostringstream contents;
    contents << std::ifstream(Host(path), std::ios::binary).rdbuf();
    return contents.str();
}

// Looks at the link itself, so a broken link exists here although Read finds no file.
bool TestPc::Exists(std::string_view path) const { return fs::exists(fs::symlink_status(Host(path))); }

std::vector<std::string> TestPc::Names(std::string_view path) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Host(path))) names.push_back(entry.path().filename());
    // A directory is listed in no particular order, so tests could not compare the names unsorted.
    std::ranges::sort(names);
    return names;
}

void TestPc::Fail(host::FileCall call, const std::string& part, dos::IoResult result) {
    const size_t rootLength = root_.native().size();
    host::InjectFileFaults([=](host::FileCall made, const std::string& path) {
        // The search starts behind the root, whose own name contains "lintel": a `part` of that
        // word would otherwise match every path in the scratch folder.
        return made == call && path.find(part, rootLength) != std::string::npos ? result : dos::IoResult::Ok;
    });
}

// Columns count from 1, and `width` counts cells, not bytes. Cells beyond the last text column are
// left out.
std::string TestPc::Row(int row, int col, int width) const {
    std::string text;
    for (int c = col; c < col + width && c <= pc::TEXT_COLUMNS; ++c) {
        pc::AppendGlyph(text, Screen().At(row, c).character);
    }
    return lintel::TrimTrailing(text);
}

// Replaces only the body and keeps the other settings of Lintel's program. The function is
// captured by value, so it may outlive the caller's argument.
platform::Program TestPc::Lintel(const std::function<void()>& body) {
    platform::Program program = lintel::LintelProgram();
    if (body) {
        program.body = [body] {
            lintel::StartModules();
            body();
        };
    }
    return program;
}

// Drops the previous host, so references taken from Screens() or Screen() do not outlast the next
// run.
void TestPc::NewHost() {
    host_ = std::make_unique<host::HeadlessHost>(terminalRows, dos::DateTime{1994, 7, 4, 13, 5, 9});
}

// A program ends in one of two ways: it returns an exit code, or it asks for input after the
// script's last step, and the exception then unwinds it. The second is a normal outcome, and tests
// can compare the result with STILL_RUNNING.
int TestPc::Play(const platform::Program& program) {
    try {
        const int exitCode = platform::Run(program, launch, *host_, *host_, audio);
        EXPECT_TRUE(mayEndEarly || host_->ScriptFinished())
            << "the program ended early, with exit code " << exitCode;
        return exitCode;
    } catch (const host::ScriptUsedUp&) {
        return STILL_RUNNING;
    }
}

AsOrdinaryUser::AsOrdinaryUser(const TestPc& pc) : wasRoot_(geteuid() == 0) {
    if (!wasRoot_) return;
    // Must come while the process is still root. With -h, links are handed over themselves and
    // their targets stay as they are.
    Shell("chown -hR 65534:65534 '" + pc.Host("").native() + "'");
    // Only the effective ids change; the real user remains root, which lets the destructor return
    // to it.
    EXPECT_EQ(setegid(NOBODY) | seteuid(NOBODY), 0);
}

AsOrdinaryUser::~AsOrdinaryUser() {
    if (!wasRoot_) return;
    EXPECT_EQ(seteuid(0) | setegid(0), 0);
    // The leak check must be able to look into the process.
    prctl(PR_SET_DUMPABLE, 1);
}

std::string Shell(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char block[4096];
    while (const size_t count = fread(block, 1, sizeof block, pipe)) output.append(block, count);
    // Only standard output is collected, unless the command redirects its errors there. A failure
    // is recorded without stopping the test, and the output is returned all the same.
    EXPECT_EQ(pclose(pipe), 0) << command << '\n' << output;
    return output;
}

}  // namespace tests
