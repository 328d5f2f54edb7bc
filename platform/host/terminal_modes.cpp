#include "platform/host/terminal_modes.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

namespace host {
namespace {

constexpr std::string_view ENTER_OWN_PAGE = "\x1B[?1049h";  // alternate screen
constexpr std::string_view LEAVE_OWN_PAGE =
    "\x1B[2J\x1B[H"  // a clear screen, for terminals that have no alternate one
    "\x1B[?1049l";   // normal screen
constexpr std::string_view ENTER_SHARED_PAGE = "\r\n";
constexpr std::string_view LEAVE_SHARED_PAGE = "\r\x1B[K";  // erase the line

constexpr std::string_view ENTER_MODES =
    "\x1B[?7l"    // no wrap at the right margin
    "\x1B[>4;2m"  // modifyOtherKeys, level 2
    "\x1B[>1u";   // kitty keyboard protocol: tell ambiguous keys apart

// Indexed by MouseReports.
constexpr std::string_view MOUSE_MODES[] = {
    "\x1B[?1003l\x1B[?1002l",             // no mouse reports
    "\x1B[?1006h\x1B[?1003l\x1B[?1002h",  // report buttons and drags, in SGR form
    "\x1B[?1006h\x1B[?1002h\x1B[?1003h",  // ... and all motion
};

constexpr std::string_view LEAVE_MODES =
    "\x18"                    // cancel a sequence that a crash cut short
    "\x1B[<u"                 // previous keyboard protocol
    "\x1B[>4m"                // modifyOtherKeys as it was
    "\x1B[?1006l"             // ordinary mouse reports
    "\x1B[?1003l\x1B[?1002l"  // ... and none of them
    "\x1B[?7h"                // wrap
    "\x1B[0m"                 // default colours
    "\x1B[0 q"                // default cursor shape
    "\x1B[?25h";              // cursor visible

termios SavedModes;
MouseReports MouseWanted = MouseReports::None;
volatile sig_atomic_t Taken = false;
volatile sig_atomic_t OnOwnPage = false;
volatile sig_atomic_t EndedBy = 0;
volatile sig_atomic_t EndingAtOnce = false;
int SignalPipe[2] = {-1, -1};

int OutputDescriptor() {
    static const int descriptor = isatty(STDOUT_FILENO) ? STDOUT_FILENO : STDERR_FILENO;
    return descriptor;
}

void GiveBackAndDie(int number) {
    GiveBackTerminal();
    signal(number, SIG_DFL);
    raise(number);
}

void NoteSignal(int number) {
    const int error = errno;
    const bool ends = number == SIGTERM || number == SIGHUP || number == SIGINT || number == SIGQUIT;
    // Ctrl-\ is a break, not a crash to leave a core for.
    if (ends && EndingAtOnce) GiveBackAndDie(number == SIGQUIT ? SIGINT : number);
    if (number == SIGTERM || number == SIGHUP) EndedBy = number;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = write(SignalPipe[1], &byte, 1);
    errno = error;
}

void Handle(int number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigaction(number, &action, nullptr);
}

// The shell has the terminal for as long as the program is stopped. SIGCONT tells the program to take it
// again.
void GiveBackAndStop(int number) {
    const int error = errno;
    GiveBackTerminal();
    Handle(number, SIG_DFL, 0);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, number);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(number);
    Handle(number, GiveBackAndStop, SA_RESTART);
    errno = error;
}

}  // namespace

TerminalSize GetTerminalSize() {
    winsize size{};
    if (!isatty(STDIN_FILENO) || ioctl(OutputDescriptor(), TIOCGWINSZ, &size) < 0) return {};
    // A serial line does not know its size.
    if (size.ws_row == 0 || size.ws_col == 0) return {FEWEST_ROWS, TEXT_COLUMNS};
    const CellSize cell{size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
    return {size.ws_row, size.ws_col, cell.IfPlausible()};
}

bool WriteTerminal(std::string_view bytes) { return WriteAll(OutputDescriptor(), bytes); }

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written >= 0) {
            bytes.remove_prefix(written);
        } else if (errno == EAGAIN) {
            pollfd writable{descriptor, POLLOUT, 0};
            poll(&writable, 1, -1);
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool BackspaceSendsBs() {
    termios modes{};
    return tcgetattr(STDIN_FILENO, &modes) == 0 && modes.c_cc[VERASE] == '\b';
}

void TakeTerminal(TerminalPage page) {
    if (!Taken) tcgetattr(STDIN_FILENO, &SavedModes);
    OnOwnPage = page == TerminalPage::Own;
    Taken = true;
    termios raw = SavedModes;
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    WriteTerminal(OnOwnPage ? ENTER_OWN_PAGE : ENTER_SHARED_PAGE);
    WriteTerminal(ENTER_MODES);
    if (MouseWanted != MouseReports::None) WriteTerminal(MOUSE_MODES[static_cast<int>(MouseWanted)]);
}

void GiveBackTerminal() {
    if (!Taken) return;
    Taken = false;
    WriteTerminal(LEAVE_MODES);
    WriteTerminal(OnOwnPage ? LEAVE_OWN_PAGE : LEAVE_SHARED_PAGE);
    tcsetattr(STDIN_FILENO, TCSANOW, &SavedModes);
}

void SetMouseReports(MouseReports reports) {
    if (std::exchange(MouseWanted, reports) != reports && Taken) {
        WriteTerminal(MOUSE_MODES[static_cast<int>(reports)]);
    }
}

void CatchSignals() {
    if (pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) < 0) throw StartError("too many open files");
    // SIGPIPE and SIGXFSZ are caught only so that the write fails instead; a child still gets the default.
    for (const int number :
         {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGWINCH, SIGCONT, SIGCHLD, SIGPIPE, SIGXFSZ}) {
        Handle(number, NoteSignal, SA_RESTART);
    }
    Handle(SIGTSTP, GiveBackAndStop, SA_RESTART);

    // A stack of its own lets the handler run after a stack overflow too.
    static char crashStack[64 * 1024];
    const stack_t stack{crashStack, 0, sizeof crashStack};
    sigaltstack(&stack, nullptr);
    for (const int number :
         {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGXCPU, SIGALRM, SIGUSR1, SIGUSR2}) {
        Handle(number, GiveBackAndDie, SA_ONSTACK | SA_RESETHAND);
    }
}

EndsAtOnce::EndsAtOnce() {
    EndingAtOnce = true;
    if (!Taken) return;
    // In raw mode Ctrl-\ is only a byte, which nobody reads now: the terminal is to make it a signal.
    termios modes{};
    tcgetattr(STDIN_FILENO, &modes);
    modes.c_lflag |= ISIG;
    modes.c_cc[VINTR] = modes.c_cc[VSUSP] = _POSIX_VDISABLE;
    modes.c_cc[VQUIT] = '\x1C';  // Ctrl-backslash
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
}

EndsAtOnce::~EndsAtOnce() {
    EndingAtOnce = false;
    if (!Taken) return;
    termios modes{};
    tcgetattr(STDIN_FILENO, &modes);
    modes.c_lflag &= ~ISIG;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
}

int SignalDescriptor() { return SignalPipe[0]; }

Signals TakeSignals() {
    Signals signals;
    for (char number = 0; read(SignalPipe[0], &number, 1) == 1;) {
        signals.interrupt |= number == SIGINT || number == SIGQUIT;
        signals.resized |= number == SIGWINCH;
        signals.continued |= number == SIGCONT;
    }
    signals.endedBy = EndedBy;
    return signals;
}

}  // namespace host
