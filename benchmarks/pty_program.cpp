/*
 * Runs a command on a pseudo-terminal and rebuilds its screen as text from the bytes it sends.
 * Output comes in through Receive, which hands each byte to Interpret; Obey, LineFeed and Erase
 * then change the cells and the cursor. Nothing is read in the background: screen, byte count and
 * closed flag move on only inside a waiting method or Watch, so keys that were sent show their
 * effect only after one of these.
 */
#include "benchmarks/pty_program.h"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace bench {
namespace {

constexpr size_t ROWS = 25;
constexpr size_t COLUMNS = 80;
// The 80 cells and the line end of a row: row 2, column 3 is at 2 * 81 + 3 = 165.
constexpr size_t LINE = COLUMNS + 1;
constexpr double PATIENCE_MS = 120'000;

}  // namespace

double Milliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The command needs at least one word. Without a slash in it rfind gives npos, and npos + 1 is 0,
// so the whole word becomes the name.
PtyProgram::PtyProgram(const std::vector<std::string>& command)
    : name_(command.front().substr(command.front().rfind('/') + 1)), screen_(ROWS * LINE, ' ') {
    // Line ends stand at 80, 161 and so on up to 2024; Interpret and Erase write only to the cells
    // between them.
    for (size_t row = 1; row <= ROWS; ++row) screen_[row * LINE - 1] = '\n';
    const winsize size{ROWS, COLUMNS};
    process_ = forkpty(&terminal_, nullptr, nullptr, &size);
    if (process_ < 0) throw std::runtime_error("no pseudo-terminal");
    // forkpty returns in both processes: the parent leaves here, and the child goes on with the
    // terminal as its standard streams.
    if (process_ > 0) return;
    std::vector<char*> arguments;
    for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    // Reached only when execvp failed. _exit skips the exit handlers and the buffered output that
    // the child inherited, and WaitForEnd sees 127 as a failure.
    _exit(127);
}

PtyProgram::~PtyProgram() {
    // WaitForEnd and Failure set process_ to 0 once they have collected the program, so no signal
    // goes to a number that may belong to another process by now.
    if (process_ > 0) {
        kill(process_, SIGKILL);
        waitpid(process_, nullptr, 0);
    }
    close(terminal_);
}

void PtyProgram::Send(std::string_view keys) const {
    if (write(terminal_, keys.data(), keys.size()) < 0) throw std::runtime_error("cannot type");
}

void PtyProgram::WaitFor(std::string_view text) {
    const double deadline = Milliseconds() + PATIENCE_MS;
    // The screen is searched before anything is read, so text that is already there ends the wait
    // at once. After Send, wait for text that the screen did not hold before.
    while (screen_.find(text) == std::string::npos) {
        if (!Receive(deadline - Milliseconds())) {
            throw Failure("never showed: " + std::string(text));
        }
    }
}

void PtyProgram::WaitForOutput() {
    if (!Receive(PATIENCE_MS)) throw Failure("no answer");
}

void PtyProgram::WaitForEnd() {
    // The output has to be drained even though nobody looks at it: a program whose terminal is
    // full would block and not end.
    while (Receive(PATIENCE_MS)) {
    }
    int status = 0;
    waitpid(std::exchange(process_, 0), &status, 0);
    if (status != 0) throw std::runtime_error(name_ + " failed");
}

void PtyProgram::Watch(double milliseconds) {
    const double end = Milliseconds() + milliseconds;
    while (Receive(end - Milliseconds())) {
    }
}

double PtyProgram::CpuMilliseconds() const {
    // This clock covers all threads of the process but not its children, and counts from its
    // start, so a caller takes the difference of two readings.
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(process_, &clock) != 0 || clock_gettime(clock, &used) != 0) {
        throw std::runtime_error("no CPU time");
    }
    return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}

double PtyProgram::PeakMegabytes() const {
    std::ifstream status("/proc/" + std::to_string(process_) + "/status");
    for (std::string word; status >> word;) {
        // VmHWM is the peak resident size in kB: 8192 gives 8.
        if (double kilobytes = 0; word == "VmHWM:" && status >> kilobytes) return kilobytes / 1024;
    }
    throw std::runtime_error("no memory figure");
}

bool PtyProgram::Receive(double timeoutMilliseconds) {
    pollfd source{terminal_, POLLIN, 0};
    // A negative timeout would make poll wait without end, so a deadline that has passed must
    // return before the call.
    if (timeoutMilliseconds <= 0 || poll(&source, 1, static_cast<int>(timeoutMilliseconds)) <= 0) {
        return false;
    }
    char bytes[16 * 1024];
    const ssize_t count = read(terminal_, bytes, sizeof bytes);
    // Set only after a failed or empty read, not after a timeout; Failure tells the two apart by
    // it.
    closed_ = count <= 0;
    if (closed_) return false;
    received_ += count;
    std::for_each(bytes, bytes + count, [this](char byte) { Interpret(byte); });
    return true;
}

// Returns the error for the caller to throw. It waits for the program only if the terminal has
// closed; otherwise WNOHANG lets one that still runs be reported as such.
std::runtime_error PtyProgram::Failure(const std::string& what) {
    std::string message = name_ + ' ' + what + "; it ";
    int status = 0;
    // A program whose terminal has closed is ending, if it has not ended yet.
    if (process_ <= 0 || waitpid(process_, &status, closed_ ? 0 : WNOHANG) != process_) {
        message += "is still running";
    } else if (process_ = 0; WIFSIGNALED(status)) {
        message += "was ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
                   strsignal(WTERMSIG(status)) + ')';
    } else {
        message += "ended with status " + std::to_string(WEXITSTATUS(status));
    }
    message += ", its screen holds:";
    for (size_t row = 0; row < ROWS; ++row) {
        const std::string_view line = std::string_view(screen_).substr(row * LINE, COLUMNS);
        // In a blank row the search gives npos, and npos + 1 is 0, so nothing follows the bar.
        message.append("\n|").append(line.substr(0, line.find_last_not_of(' ') + 1));
    }
    return std::runtime_error(message);
}

// The terminal follows what the programs measured here send for text: the control characters that move the
// cursor, cursor positions, erasing, and wrapping at the right margin or not. Colours do not matter.
void PtyProgram::Interpret(char byte) {
    if (byte == '\x1B' || !sequence_.empty()) {
        sequence_ += byte;
        // A control sequence ends in a byte from @ on, any other escape sequence in one from 0 on.
        const bool control = sequence_.size() > 1 && sequence_[1] == '[';
        // The size is checked for 2 because '[' itself lies above '@' and would end the sequence
        // it opens. ESC [ 5 ; 1 H ends at H, ESC ( B at B. An unfinished one stays in sequence_
        // until the next read.
        if (sequence_.size() == 1 || (control ? sequence_.size() == 2 || byte < '@' : byte < '0')) return;
        if (control) Obey(sequence_);
        sequence_.clear();
    } else if (byte == '\r') {
        col_ = 0;
    } else if (byte == '\n') {
        LineFeed();
    } else if (byte == '\b') {
        // From 80, the place of a pending wrap, a backspace goes to 78.
        col_ = std::min(col_, COLUMNS - 1);
        if (col_ > 0) --col_;
    } else if (byte == '\t') {
        col_ = std::min((col_ / 8 + 1) * 8, COLUMNS - 1);
    } else if (static_cast<unsigned char>(byte) >= ' ' && (byte & 0xC0) != 0x80) {
        // UTF-8 continuation bytes do not get here, so a character of several bytes takes one
        // cell, which holds its first byte.
        if (col_ == COLUMNS && wraps_) {
            col_ = 0;
            LineFeed();
        }
        // Without wrapping, further characters overwrite the last cell of the row.
        col_ = std::min(col_, COLUMNS - 1);
        screen_[row_ * LINE + col_++] = byte;
    }
}

void PtyProgram::Obey(std::string_view sequence) {
    const char command = sequence.back();
    // Drops ESC, '[' and the final byte; Interpret passes on at least these three. ESC [ 5 ; 10 H
    // leaves "5;10", which puts the cursor at row 4, column 9, counted from 0.
    const std::string_view parameters = sequence.substr(2, sequence.size() - 3);
    std::vector<size_t> numbers{0};
    for (const char c : parameters) {
        if (c == ';') numbers.push_back(0);
        if (c >= '0' && c <= '9') numbers.back() = numbers.back() * 10 + (c - '0');
    }
    // A missing number, and a 0, stand for 1 in a position.
    const auto place = [&](size_t index, size_t last) {
        return std::clamp<size_t>(index < numbers.size() ? numbers[index] : 0, 1, last) - 1;
    };
    const size_t here = row_ * COLUMNS + std::min(col_, COLUMNS - 1);
    const size_t rowStart = row_ * COLUMNS;
    if (parameters.starts_with('?')) {
        // Mode 7 is wrapping at the margin; one sequence may name several modes.
        if ((command == 'h' || command == 'l') && std::ranges::count(numbers, 7) > 0) wraps_ = command == 'h';
    } else if (parameters.find_first_not_of("0123456789;") != std::string_view::npos) {
        // the private settings of terminals, and cursor shapes
    } else if (command == 'H' || command == 'f') {
        row_ = place(0, ROWS);
        col_ = place(1, COLUMNS);
    } else if (command == 'K' && numbers[0] <= 2) {
        const size_t part = numbers[0];
        // Ranges exclude their end, hence here + 1 to take in the cursor's cell. At row 2, column
        // 5, part 0 erases cells 165 to 239 and part 1 cells 160 to 165.
        Erase(part == 0 ? here : rowStart, part == 1 ? here + 1 : rowStart + COLUMNS);
    } else if (command == 'J' && numbers[0] <= 2) {
        const size_t part = numbers[0];
        Erase(part == 0 ? here : 0, part == 1 ? here + 1 : ROWS * COLUMNS);
    }
}

void PtyProgram::LineFeed() {
    col_ = std::min(col_, COLUMNS - 1);
    if (row_ + 1 < ROWS) {
        ++row_;
        return;
    }
    // The screen scrolls up.
    screen_.erase(0, LINE);
    // Restores the length that erase took away; row_ stays on the last row.
    screen_.append(COLUMNS, ' ') += '\n';
}

void PtyProgram::Erase(size_t from, size_t to) {
    // Skips the line ends: cell 165 is row 2, column 5, at 2 * 81 + 5 = 167.
    for (size_t cell = from; cell < to; ++cell) screen_[cell / COLUMNS * LINE + cell % COLUMNS] = ' ';
}

}  // namespace bench
