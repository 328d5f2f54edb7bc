// The real programs in a real terminal: a shell in a tmux server of the test's own.
#pragma once

#include <string>

#include "tests/support/test_pc.h"

namespace tests {

// The path of a program of this build.
std::string ProgramPath(const std::string& name);
// What to put before a shell command so that it runs on the drives of `pc`, and on nothing else.
std::string EnvironmentOf(const TestPc& pc);

class RealTerminal {
public:
    // The shell starts in the directory of `pc`, with the programs of this build on its PATH.
    explicit RealTerminal(const TestPc& pc, int cols = 80, int rows = 25);
    ~RealTerminal();

    std::string Tmux(const std::string& arguments) const;
    // Types a line and Enter.
    void Enter(const std::string& line) const;
    // Keys by their tmux names, such as "M-f Down Enter".
    void Keys(const std::string& names) const { Tmux("send-keys " + names); }
    void Bytes(const std::string& bytes) const;
    std::string Text() const { return Tmux("capture-pane -p"); }

    ::testing::AssertionResult WaitFor(const std::string& text) const;
    ::testing::AssertionResult WaitUntil(const std::function<bool()>& done) const;

private:
    std::string socket_;
};

}  // namespace tests
