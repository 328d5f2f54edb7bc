#include "tests/support/real_terminal.h"

#include <thread>

#include "lintel/ui/text.h"

namespace tests {

std::string ProgramPath(const std::string& name) {
    return std::filesystem::canonical("/proc/self/exe").parent_path() / name;
}

std::string EnvironmentOf(const TestPc& pc) {
    dos::Environment environment = pc.launch.environment;
    environment["PATH"] = ProgramPath("") + ':' + environment["PATH"];
    std::string command = "env -i -C '" + pc.launch.directory + "' LANG=C.UTF-8";
    for (const auto& [name, value] : environment) command += ' ' + name + "='" + value + "'";
    return command + ' ';
}

RealTerminal::RealTerminal(const TestPc& pc, int cols, int rows) {
    // A server that was told to end may hold on to its socket for a moment.
    static int servers = 0;
    socket_ = pc.Host("tmux" + std::to_string(++servers));
    // A leak check stops the program through a tracer of its own, and now and then that never ends once the
    // terminal has gone: the program then spins on after the test. The headless tests look for leaks.
    Shell(EnvironmentOf(pc) + "ASAN_OPTIONS=detect_leaks=0 SHELL=/bin/sh tmux -u -f /dev/null -S '" +
          socket_ + "' new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
          " 'PS1=ready: exec sh' >/dev/null");
    EXPECT_TRUE(WaitFor("ready:"));
}

RealTerminal::~RealTerminal() { Tmux("kill-server 2>/dev/null || true"); }

std::string RealTerminal::Tmux(const std::string& arguments) const {
    return Shell("tmux -u -S '" + socket_ + "' " + arguments);
}

void RealTerminal::Enter(const std::string& line) const { Bytes(line + '\r'); }

void RealTerminal::Bytes(const std::string& bytes) const {
    std::string codes;
    for (const unsigned char byte : bytes) codes += ' ' + lintel::HexDigits(byte, 2);
    Keys("-H" + codes);
}

::testing::AssertionResult RealTerminal::WaitFor(const std::string& text) const {
    return WaitUntil([&] { return Text().find(text) != std::string::npos; }) << "waiting for: " << text;
}

::testing::AssertionResult RealTerminal::WaitUntil(const std::function<bool()>& done) const {
    using namespace std::chrono;
    // The limit only keeps a failing test from hanging.
    for (const auto limit = steady_clock::now() + 30s; steady_clock::now() < limit;) {
        if (done()) return ::testing::AssertionSuccess();
        std::this_thread::sleep_for(20ms);
    }
    return ::testing::AssertionFailure() << "the terminal shows\n" << Text();
}

}  // namespace tests
