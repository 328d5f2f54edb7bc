// Turns the screen into what a terminal must be sent to show it.
#pragma once

#include <optional>
#include <string>

#include "platform/host/console.h"
#include "platform/host/terminal_size.h"

namespace host {

class TerminalPainter {
public:
    explicit TerminalPainter(bool trueColour) : trueColour_(trueColour) {}

    // Only what differs from the last update; empty when nothing does.
    std::string Update(const Screen& screen, TerminalSize size, const TerminalReplies& replies = {});
    // The same for the last row alone, which is drawn on the line where the terminal's cursor is.
    std::string UpdateLastRow(const Screen& screen);
    // The next update clears the terminal and sends everything.
    void Invalidate() { shown_ = {}; }

    // The screen as ordinary lines of output, down to the last row in use.
    std::string Transcript(const Screen& screen, TerminalSize size = {}, const TerminalReplies& replies = {});

private:
    std::string UpdatePicture(const Screen& screen, TerminalSize size, const TerminalReplies& replies);
    void AppendCell(std::string& out, Cell cell);

    bool trueColour_;
    Screen shown_;
    std::optional<uint8_t> attribute_;  // the one the terminal is set to
};

}  // namespace host
