// Taking over the terminal and giving it back, however the program ends; and the signals that concern it.
#pragma once

#include <string_view>

#include "platform/host/terminal_painter.h"

namespace host {

// Standard input, together with standard output or else standard error. No size when there is no terminal.
TerminalSize GetTerminalSize();
bool WriteTerminal(std::string_view bytes);
bool WriteAll(int descriptor, std::string_view bytes);
bool BackspaceSendsBs();

// A screen of the program's own, or one line below what the terminal shows.
enum class TerminalPage { Own, Shared };

void TakeTerminal(TerminalPage page);
// Does nothing unless the terminal was taken.
void GiveBackTerminal();
// What the terminal reports of the mouse while it is taken. At first, nothing.
void SetMouseReports(MouseReports reports);

struct Signals {
    bool interrupt = false;
    bool resized = false;
    bool continued = false;  // after a stop, during which the shell had the terminal
    int endedBy = 0;         // SIGTERM or SIGHUP; stays set
};

void CatchSignals();

// For a library call that may never come back, such as one that waits for a stopped sound server: while it
// lasts, SIGTERM, SIGHUP, SIGINT and Ctrl-\ give the terminal back and end the program at once.
class EndsAtOnce {
public:
    EndsAtOnce();
    ~EndsAtOnce();
    EndsAtOnce(const EndsAtOnce&) = delete;
    EndsAtOnce& operator=(const EndsAtOnce&) = delete;
};
// Becomes readable when a signal has come.
int SignalDescriptor();
Signals TakeSignals();

}  // namespace host
