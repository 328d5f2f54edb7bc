// What the PC needs from the world: a console and a clock. Each comes as the real thing and as a headless
// one for tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/key_words.h"
#include "platform/host/child_process.h"
#include "platform/host/picture.h"

namespace host {

using Duration = std::chrono::microseconds;

constexpr int TEXT_COLUMNS = 80;
constexpr int FEWEST_ROWS = 24;

// The program cannot run at all. The text becomes one line on standard error.
class StartError : public std::runtime_error {
    using runtime_error::runtime_error;
};

struct Cell {
    char character = ' ';
    uint8_t attribute = 7;
    bool operator==(const Cell&) const = default;
};

// What a child has written is known only to the terminal. It shows for as long as the screen, but for its
// last row, holds nothing but this cell.
constexpr Cell CHILD_OUTPUT{' ', 0x0D};

enum class Cursor { Hidden, Underline, Block };

struct Screen {
    std::vector<Cell> cells;
    Cursor cursor = Cursor::Underline;
    int cursorRow = 1;
    int cursorCol = 1;
    bool used = false;  // a program that never draws needs no terminal
    // In a graphics mode, shown in place of the cells.
    std::shared_ptr<const Picture> picture;

    int Rows() const { return static_cast<int>(cells.size()) / TEXT_COLUMNS; }
    const Cell& At(int row, int col) const { return cells[(row - 1) * TEXT_COLUMNS + col - 1]; }
};

constexpr int LEFT_BUTTON = 1;
constexpr int RIGHT_BUTTON = 2;
constexpr int MIDDLE_BUTTON = 4;

struct KeyEvent {
    pc::KeyWord word = 0;
    pc::Modifiers modifiers = 0;
    bool operator==(const KeyEvent&) const = default;
};

// The state of the mouse after a press, a release or a move.
struct MouseEvent {
    int buttons = 0;
    int row = 1;
    int col = 1;
    bool releaseLost = false;  // the button is taken to be up, but nobody saw when or where that happened
    bool operator==(const MouseEvent&) const = default;
};

using Event = std::variant<KeyEvent, MouseEvent>;

// What the terminal reports of the mouse: nothing, so that the user can select text; or presses, releases and
// drags; or every move too.
enum class MouseReports { None, Buttons, Motion };

struct Input {
    std::deque<Event> events;
    bool breakPressed = false;
    bool hungUp = false;  // the terminal is gone, or the program was told to end
};

enum class Waiting { ForInput, ForTime };

class Console {
public:
    virtual ~Console() = default;

    // The rows that there is room for.
    virtual int Rows() const = 0;

    // Adds what has arrived to `input`, and may show the screen. Cheap enough for an inner loop.
    virtual void Poll(const Screen& screen, Input& input) = 0;
    // Shows the screen and sleeps until something arrives, or for at most `timeout`.
    virtual void Wait(const Screen& screen, Duration timeout, Waiting waiting, Input& input) = 0;
    virtual void Bell() = 0;
    virtual void ReportMouse(MouseReports reports) = 0;

    // Standard output and standard error, apart from the screen.
    virtual bool WriteOutput(std::string_view text) = 0;
    virtual void WriteError(std::string_view text) = 0;
    // Blanks the terminal that these two appear on.
    virtual void ClearOutput() = 0;

    // Leaves what is on the screen above the child's output, and waits for its end.
    virtual ChildEnd RunChild(const Screen& screen, const Child& child, Input& input) = 0;

    // Gives the terminal back, with what is on the screen left above the prompt.
    virtual void Close(const Screen& screen) = 0;
    // Closes, and puts a host program in the place of this one. False when it cannot be started.
    virtual bool HandOver(const Screen& screen, const std::string& program) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Runs steadily from an arbitrary start.
    virtual Duration Now() const = 0;
    // The local date and time, counted from 1970.
    virtual std::chrono::milliseconds LocalTime() const = 0;
};

}  // namespace host
