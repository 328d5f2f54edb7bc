#include "platform/host/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>

#include "platform/host/system_call.h"
#include "platform/host/terminal_modes.h"

namespace host {
namespace {

constexpr int SAME_AS_OURS = -1;

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::optional<pid_t> Spawn(Child child, int output) {
    std::vector<std::string> variables;
    for (const auto& [name, value] : child.environment) variables.push_back(name + '=' + value);
    const ShortPath directory(child.directory);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int error = posix_spawn_file_actions_addchdir_np(&actions, directory);
    if (output != SAME_AS_OURS) {
        error |= posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
        error |= posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
        error |= posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    pid_t process = 0;
    if (error == 0) {
        error = posix_spawn(&process, child.arguments[0].c_str(), &actions, nullptr,
                            Pointers(child.arguments).data(), Pointers(variables).data());
    }
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? std::optional(process) : std::nullopt;
}

ChildEnd EndOf(int status) {
    const bool interrupted =
        WIFSIGNALED(status) && (WTERMSIG(status) == SIGINT || WTERMSIG(status) == SIGQUIT);
    return interrupted ? ChildEnd::Interrupted : ChildEnd::Ended;
}

// The child's wait status; nothing when it could not be started.
std::optional<int> Capture(const Child& child, std::string& output) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) < 0) return std::nullopt;
    const Descriptor reader(ends[0]);
    const auto process = Spawn(child, Descriptor(ends[1]).Number());
    if (!process) return std::nullopt;
    char block[4096];
    while (const ssize_t count = TEMP_FAILURE_RETRY(read(reader.Number(), block, sizeof block))) {
        if (count < 0) break;
        output.append(block, count);
    }
    int status = 0;
    TEMP_FAILURE_RETRY(waitpid(*process, &status, 0));
    return status;
}

// A child that crashes may leave the terminal in its own modes, and a shell may leave it to its own jobs.
class TerminalLoan {
public:
    TerminalLoan() : known_(tcgetattr(STDIN_FILENO, &modes_) == 0) {}
    TerminalLoan(const TerminalLoan&) = delete;
    TerminalLoan& operator=(const TerminalLoan&) = delete;

    ~TerminalLoan() {
        if (!known_) return;
        const pid_t foreground = tcgetpgrp(STDIN_FILENO);
        if (foreground > 0 && kill(-foreground, 0) < 0 && errno == ESRCH) {
            const auto handler = std::signal(SIGTTOU, SIG_IGN);
            tcsetpgrp(STDIN_FILENO, getpgrp());
            std::signal(SIGTTOU, handler);
        }
        if (tcgetpgrp(STDIN_FILENO) == getpgrp()) tcsetattr(STDIN_FILENO, TCSANOW, &modes_);
    }

private:
    termios modes_{};
    bool known_;
};

}  // namespace

ChildEnd RunOnTerminal(const Child& child) {
    const TerminalLoan loan;
    const auto process = Spawn(child, SAME_AS_OURS);
    if (!process) return ChildEnd::NotStarted;
    bool interrupted = false;
    int status = 0;
    for (bool running = true; running;) {
        pollfd signalled{SignalDescriptor(), POLLIN, 0};
        poll(&signalled, 1, -1);
        const Signals signals = TakeSignals();
        interrupted |= signals.interrupt;
        if (signals.endedBy != 0) {
            kill(*process, SIGHUP);
            return ChildEnd::Interrupted;
        }
        running = waitpid(*process, &status, WNOHANG) == 0;
    }
    return TakeSignals().interrupt || interrupted ? ChildEnd::Interrupted : EndOf(status);
}

ChildEnd RunCaptured(const Child& child, std::string& output) {
    const auto status = Capture(child, output);
    return status ? EndOf(*status) : ChildEnd::NotStarted;
}

bool Succeeds(const Child& child) {
    std::string output;
    return Capture(child, output) == 0;
}

}  // namespace host
