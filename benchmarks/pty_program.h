// A program running on a pseudo-terminal of 80 x 25, and just enough of a terminal to read its screen.
#pragma once

#include <sys/types.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// Since an arbitrary start.
double Milliseconds();

class PtyProgram {
public:
    explicit PtyProgram(const std::vector<std::string>& command);
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;
    ~PtyProgram();

    void Send(std::string_view keys) const;

    // Each of these throws when what it waits for does not come.
    void WaitFor(std::string_view text);
    void WaitForOutput();
    void WaitForEnd();
    // Takes in whatever is sent during that time.
    void Watch(double milliseconds);

    size_t BytesReceived() const { return received_; }
    double CpuMilliseconds() const;
    double PeakMegabytes() const;

private:
    // False when nothing came in time, or the program has ended.
    bool Receive(double timeoutMilliseconds);
    void Interpret(char byte);
    void Obey(std::string_view sequence);
    void LineFeed();
    // Cells are counted along the rows from the top left.
    void Erase(size_t from, size_t to);
    // What went wrong, with what became of the program and what its screen holds.
    std::runtime_error Failure(const std::string& what);

    std::string name_;
    int terminal_ = -1;
    pid_t process_ = 0;
    bool closed_ = false;
    size_t received_ = 0;
    std::string screen_;  // each row ends in a line end, so that what is looked for stays on one row
    size_t row_ = 0;
    size_t col_ = 0;        // one past the last column after a character there, until the next one wraps
    bool wraps_ = true;     // at the right margin
    std::string sequence_;  // an escape sequence that is not complete yet
};

}  // namespace bench
