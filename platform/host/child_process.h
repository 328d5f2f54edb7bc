// Programs of the host that are started from ours.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace host {

struct Child {
    std::vector<std::string> arguments;  // the first is the path of the program
    std::string directory;               // it is started there or not at all
    std::map<std::string, std::string> environment;
};

enum class ChildEnd { NotStarted, Ended, Interrupted };

// The child has the terminal, and with it Ctrl-C and Ctrl-\. If we are told to end meanwhile, it is hung up
// on.
ChildEnd RunOnTerminal(const Child& child);
// The child reads nothing, and what it writes is added to `output`.
ChildEnd RunCaptured(const Child& child, std::string& output);
// Whether it ends with exit code 0. What it writes is dropped.
bool Succeeds(const Child& child);

}  // namespace host
