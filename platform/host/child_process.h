// Programs of the host that are started from ours.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace host {

// The highest that a shell can name.
constexpr int REPLY_DESCRIPTOR = 9;

// Holds what a child writes to that descriptor.
class Reply {
public:
    Reply();
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    ~Reply();

    int Number() const { return number_; }
    std::string Text() const;

private:
    int number_;
};

struct Child {
    std::vector<std::string> arguments;  // the first is the path of the program
    std::string directory;               // it is started there or not at all
    std::map<std::string, std::string> environment;
    Reply* reply = nullptr;
};

enum class ChildEnd { NotStarted, Ended, Interrupted };

// The child has the terminal, and with it Ctrl-C and Ctrl-\. A shell that suspends itself is told to go on.
// If we are told to end meanwhile, the child is hung up on.
ChildEnd RunOnTerminal(const Child& child);
// The child reads nothing, and what it writes is added to `output`.
ChildEnd RunCaptured(const Child& child, std::string& output);
// Whether it ends with exit code 0. What it writes is dropped.
bool Succeeds(const Child& child);

}  // namespace host
