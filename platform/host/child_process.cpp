/*
 * Starts host programs with posix_spawn and turns the way they end into a ChildEnd. RunOnTerminal
 * lends the child our terminal and polls, so that signals and a stopped shell are noticed while it
 * runs. RunCaptured and Succeeds go through Capture instead, which reads a pipe to its end and
 * then waits for the child.
 */
#include "platform/host/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <utility>

#include "platform/host/system_call.h"
#include "platform/host/terminal_modes.h"

namespace host {
namespace {

constexpr int SAME_AS_OURS = -1;
constexpr int OWNER_CHECK_MILLISECONDS = 250;

// The result points into `texts`, which must outlive it and stay unchanged. The null at the end is
// how exec finds the end of a list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Takes a copy of the child, because Pointers needs strings that it may hand out as writable. The
// error codes are merged, so only zero or not zero means anything, and one failed step keeps the
// program from being started.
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
    // The copy made by dup2 lacks the close-on-exec flag that Reply sets, so it stays open in the
    // new program.
    if (child.reply)
        error |= posix_spawn_file_actions_adddup2(&actions, child.reply->Number(), REPLY_DESCRIPTOR);
    pid_t process = 0;
    if (error == 0) {
        error = posix_spawn(&process, child.arguments[0].c_str(), &actions, nullptr,
                            Pointers(child.arguments).data(), Pointers(variables).data());
    }
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? std::optional(process) : std::nullopt;
}

// Only death by one of these two signals counts. A child that catches Ctrl-C and exits by itself,
// or dies of another signal, has Ended.
ChildEnd EndOf(int status) {
    const bool interrupted =
        WIFSIGNALED(status) && (WTERMSIG(status) == SIGINT || WTERMSIG(status) == SIGQUIT);
    return interrupted ? ChildEnd::Interrupted : ChildEnd::Ended;
}

std::string ReadToEnd(int descriptor) {
    std::string text;
    char block[4096];
    for (ssize_t count = 0; (count = TEMP_FAILURE_RETRY(read(descriptor, block, sizeof block))) > 0;) {
        text.append(block, count);
    }
    return text;
}

// The child's wait status; nothing when it could not be started.
std::optional<int> Capture(const Child& child, std::string& output) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) < 0) return std::nullopt;
    const Descriptor reader(ends[0]);
    // The write end belongs to a temporary and is closed with this statement. Were it still open
    // here, the reading below would never come to an end.
    const auto process = Spawn(child, Descriptor(ends[1]).Number());
    if (!process) return std::nullopt;
    // Reading comes before waiting, since a child that has filled the pipe blocks until somebody
    // empties it.
    output += ReadToEnd(reader.Number());
    int status = 0;
    TEMP_FAILURE_RETRY(waitpid(*process, &status, 0));
    return status;
}

bool IsStopped(pid_t process) {
    const Descriptor file(open(("/proc/" + std::to_string(process) + "/stat").c_str(), O_RDONLY | O_CLOEXEC));
    const std::string status = ReadToEnd(file.Number());  // number (name) state ...
    // Searched from the back, as the name may hold a bracket itself: in "42 (a) b) T 1" the last
    // one precedes the state. A process that is gone gives no text, and so false.
    const size_t nameEnd = status.rfind(')');
    return nameEnd != std::string::npos && status.compare(nameEnd, 3, ") T") == 0;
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
        // Signal 0 only asks whether the group exists. The terminal is taken back only from a
        // group with no process left.
        if (foreground > 0 && kill(-foreground, 0) < 0 && errno == ESRCH) {
            // Setting the foreground group from the background raises SIGTTOU, which would stop
            // us.
            const auto handler = std::signal(SIGTTOU, SIG_IGN);
            tcsetpgrp(STDIN_FILENO, getpgrp());
            std::signal(SIGTTOU, handler);
        }
        if (tcgetpgrp(STDIN_FILENO) == getpgrp()) tcsetattr(STDIN_FILENO, TCSANOW, &modes_);
    }

    // A shell that has suspended itself still holds the terminal, and we may not be its parent, who is told.
    // A job that is stopped under a shell holds it only for a moment, and so is not seen twice.
    void WakeStoppedOwner() {
        const pid_t owner = tcgetpgrp(STDIN_FILENO);
        const pid_t stopped = owner > 0 && owner != getpgrp() && IsStopped(owner) ? owner : 0;
        // If group 500 is found stopped, the first check only notes it, and the next wakes it. A
        // check that finds the owner running sets the note back to 0.
        if (std::exchange(stoppedOwner_, stopped) == stopped && stopped != 0) kill(-stopped, SIGCONT);
    }

private:
    pid_t stoppedOwner_ = 0;
    termios modes_{};
    // Must stay below `modes_`, whose initialiser would otherwise wipe what tcgetattr has stored.
    bool known_;
};

}  // namespace

Reply::Reply() : number_(memfd_create("reply", MFD_CLOEXEC)) {}

Reply::~Reply() { close(number_); }

std::string Reply::Text() const {
    // The child's copy shares our file offset, which stands behind what it wrote.
    lseek(number_, 0, SEEK_SET);
    return ReadToEnd(number_);
}

ChildEnd RunOnTerminal(const Child& child) {
    TerminalLoan loan;
    const auto process = Spawn(child, SAME_AS_OURS);
    if (!process) return ChildEnd::NotStarted;
    bool interrupted = false;
    int status = 0;
    for (bool running = true; running;) {
        pollfd signalled{SignalDescriptor(), POLLIN, 0};
        if (poll(&signalled, 1, OWNER_CHECK_MILLISECONDS) == 0) loan.WakeStoppedOwner();
        const Signals signals = TakeSignals();
        interrupted |= signals.interrupt;
        if (signals.endedBy != 0) {
            kill(*process, SIGHUP);
            return ChildEnd::Interrupted;
        }
        running = waitpid(*process, &status, WNOHANG) == 0;
    }
    // TakeSignals comes first so that it is called even if `interrupted` is set; otherwise a late
    // Ctrl-C would stay pending for the caller.
    return TakeSignals().interrupt || interrupted ? ChildEnd::Interrupted : EndOf(status);
}

ChildEnd RunCaptured(const Child& child, std::string& output) {
    const auto status = Capture(child, output);
    return status ? EndOf(*status) : ChildEnd::NotStarted;
}

bool Succeeds(const Child& child) {
    std::string output;
    // An empty optional never equals 0, so a child that was not started fails too. Exit code 1
    // arrives as status 256.
    return Capture(child, output) == 0;
}

}  // namespace host
