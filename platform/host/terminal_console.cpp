/*
 * Shares one terminal between the program's screen and the plain output of its children. Wait and
 * Poll open the page that the screen calls for, paint it, and collect keys, mouse events and
 * signals into the caller's Input; Poll does so without waiting. For a screen in use, Close,
 * RunChild and HandOver first settle the graphics question, then give the terminal back and write
 * a transcript. Once open_ is false, the next Open takes the terminal again.
 */
#include "platform/host/terminal_console.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/base/code_page.h"
#include "platform/host/terminal_graphics.h"
#include "platform/host/terminal_modes.h"

namespace host {
namespace {

using namespace std::chrono_literals;

constexpr Duration POLL_INTERVAL = 5ms;
constexpr Duration PROGRESS_INTERVAL = 80ms;
// An ESC alone may be the key or the start of a sequence, so it is held back briefly: read at 100
// ms, it is given up from 120 ms on, half a sequence from 350 ms on.
constexpr Duration LONE_ESC_TIME = 20ms;
constexpr Duration BROKEN_SEQUENCE_TIME = 250ms;
constexpr Duration ANSWER_TIME = 300ms;
constexpr std::string_view CLEAR_PAGE = "\x1B[H\x1B[2J";  // cursor home, erase the display

void RequireUsable(TerminalSize size) {
    if (size.rows == 0) throw StartError("needs a terminal");
    if (size.rows < FEWEST_ROWS || size.cols < TEXT_COLUMNS) {
        throw StartError("needs a terminal of at least 80 x 24; this one is " + std::to_string(size.cols) +
                         " x " + std::to_string(size.rows));
    }
}

// DOS text ends its lines in CR LF.
std::string HostText(std::string_view text) {
    std::string converted = pc::ToUtf8(text);
    // UTF-8 builds longer characters from bytes above 127, so this cuts none apart. A lone CR goes
    // too.
    std::erase(converted, '\r');
    return converted;
}

std::string TooSmallNotice(int rows) {
    return "\x1B[0m\x1B[2J\x1B[?25l"  // default colours, erase the display, hide the cursor
           "\x1B[1;1HThe terminal is too small.\x1B[2;1HMake it " +
           std::to_string(TEXT_COLUMNS) + " x " + std::to_string(rows) + " or larger.";
}

// What is typed or clicked at a screen that cannot be seen is not carried out.
void DropBlindInput(Input& input, size_t from) {
    const auto blind = [](const Event& event) {
        const auto* mouse = std::get_if<MouseEvent>(&event);
        return !mouse || mouse->buttons != 0;
    };
    input.events.erase(std::remove_if(input.events.begin() + from, input.events.end(), blind),
                       input.events.end());
}

// The last row does not count, as UpdateLastRow paints it on the shared page. The screen needs at
// least one row of cells.
TerminalPage PageFor(const Screen& screen) {
    const bool untouched = std::all_of(screen.cells.begin(), screen.cells.end() - TEXT_COLUMNS,
                                       [](Cell cell) { return cell == CHILD_OUTPUT; });
    return untouched && !screen.picture ? TerminalPage::Shared : TerminalPage::Own;
}

}  // namespace

TerminalConsole::TerminalConsole(const Clock& clock, bool trueColour)
    : clock_(clock), decoder_(BackspaceSendsBs()), painter_(trueColour) {}

TerminalConsole::~TerminalConsole() { GiveBackTerminal(); }

int TerminalConsole::Rows() const { return GetTerminalSize().rows; }

void TerminalConsole::Poll(const Screen& screen, Input& input) {
    const Duration now = clock_.Now();
    if (now < nextPoll_) return;
    Open(screen);
    if (now >= nextProgressPaint_) Paint(screen, input);
    Collect({}, input);
}

void TerminalConsole::Wait(const Screen& screen, Duration timeout, Waiting waiting, Input& input) {
    if (!open_ && !screen.used && waiting == Waiting::ForTime) return SleepWithoutTerminal(timeout, input);
    Open(screen);
    Paint(screen, input);
    // A picture is not painted while the answer is due: with 120 ms left, a timeout of 1 s becomes
    // 120 ms, and the next call can paint.
    if (const Duration left = TimeLeftToAnswer(); left > Duration{}) timeout = std::min(timeout, left);
    if (!input.hungUp) Collect(timeout, input);
    // Paint set this before the wait, which may have outlasted the interval; without a new start,
    // the next Poll could paint again at once.
    nextProgressPaint_ = clock_.Now() + PROGRESS_INTERVAL;
}

void TerminalConsole::ReportMouse(MouseReports reports) { SetMouseReports(reports); }

bool TerminalConsole::WriteOutput(std::string_view text) { return WriteAll(STDOUT_FILENO, HostText(text)); }

void TerminalConsole::WriteError(std::string_view text) {
    // On the program's own screen the text would be lost.
    GiveBackTerminal();
    open_ = false;
    WriteAll(STDERR_FILENO, HostText(text));
}

void TerminalConsole::ClearOutput() {
    if (GetTerminalSize().rows > 0) WriteTerminal(CLEAR_PAGE);
}

ChildEnd TerminalConsole::RunChild(const Screen& screen, const Child& child, Input& input) {
    // A child writes on the screen that the program has drawn, not below what an earlier child wrote.
    GiveBack(screen, PageFor(screen) == TerminalPage::Own ? CLEAR_PAGE : "");
    const ChildEnd end = RunOnTerminal(child);
    input.hungUp |= TakeSignals().endedBy != 0;
    return end;
}

void TerminalConsole::Close(const Screen& screen) { GiveBack(screen, ""); }

void TerminalConsole::GiveBack(const Screen& screen, std::string_view before) {
    if (!screen.used) return GiveBackTerminal();
    // Close may come before any Open, so the size that a start requires is checked here as well.
    if (!wasUsable_) RequireUsable(GetTerminalSize());
    // The answer is read while the terminal is still held; the transcript follows the giving back,
    // to land on the shared page.
    FinishAsking(screen);
    GiveBackTerminal();
    open_ = false;
    WriteTerminal(std::string(before) + painter_.Transcript(screen, size_, decoder_.Replies()));
}

bool TerminalConsole::HandOver(const Screen& screen, const std::string& program) {
    Close(screen);
    // Returns only on failure. On success no destructor runs, so Close has to come first.
    execl(program.c_str(), program.c_str(), nullptr);
    return false;
}

void TerminalConsole::SleepWithoutTerminal(Duration time, Input& input) {
    pollfd signalled{SignalDescriptor(), POLLIN, 0};
    // Rounded up, so that 0.4 ms waits 1 ms instead of 0. A negative time becomes 0, as poll would
    // take it for no limit.
    poll(&signalled, 1, std::max<int>(std::chrono::ceil<std::chrono::milliseconds>(time).count(), 0));
    ActOnSignals(input);
}

void TerminalConsole::Open(const Screen& screen) {
    if (open_ && page_ == PageFor(screen)) return;
    page_ = PageFor(screen);
    GiveBackTerminal();
    size_ = GetTerminalSize();
    if (!std::exchange(wasUsable_, true)) RequireUsable(size_);
    TakeTerminal(page_);
    open_ = true;
    painter_.Invalidate();
    nextProgressPaint_ = clock_.Now() + PROGRESS_INTERVAL;
}

void TerminalConsole::Paint(const Screen& screen, Input& input) {
    if (screen.picture) AskAboutGraphics();
    // Returns before nextProgressPaint_ moves, so the next Poll tries again; a pending bell is
    // kept.
    if (screen.picture && TimeLeftToAnswer() > Duration{}) return;
    neededRows_ = page_ == TerminalPage::Own && !screen.picture ? screen.Rows() : 0;
    std::string bytes;
    if (TooSmall()) {
        if (!std::exchange(saidTooSmall_, true)) bytes = TooSmallNotice(neededRows_);
        // The notice has replaced the screen, so the painter cannot build on what it painted
        // before.
        painter_.Invalidate();
    } else {
        saidTooSmall_ = false;
        bytes = page_ == TerminalPage::Own ? painter_.Update(screen, size_, decoder_.Replies())
                                           : painter_.UpdateLastRow(screen);
    }
    if (std::exchange(bellPending_, false)) bytes += '\a';
    if (!WriteTerminal(bytes)) input.hungUp = true;
    nextProgressPaint_ = clock_.Now() + PROGRESS_INTERVAL;
}

void TerminalConsole::Collect(Duration timeout, Input& input) {
    // Wakes in time to give up a held-back sequence. A deadline already past makes this negative,
    // which ppoll would refuse; the next line turns it into 0.
    if (decoder_.HoldsBack()) timeout = std::min(timeout, giveUpAt_ - clock_.Now());
    timeout = std::max(timeout, Duration{});
    const timespec limit{timeout / 1s, (timeout % 1s) / 1ns};
    pollfd sources[] = {{STDIN_FILENO, POLLIN, 0}, {SignalDescriptor(), POLLIN, 0}};
    const int ready = ppoll(sources, std::size(sources), &limit, nullptr);
    // Events before this index came from earlier calls and are kept: with 3 in the list, dropping
    // starts at index 3.
    const size_t arrived = input.events.size();
    const Duration now = clock_.Now();
    nextPoll_ = now + POLL_INTERVAL;

    // Hang-ups and errors are reported unasked, and read then tells them by 0 or an error. After a
    // failed ppoll this is still 0.
    if (sources[0].revents != 0) {
        char bytes[4096];
        const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
        if (count > 0) {
            decoder_.Feed({bytes, static_cast<size_t>(count)}, input);
            giveUpAt_ = now + (decoder_.HoldsLoneEsc() ? LONE_ESC_TIME : BROKEN_SEQUENCE_TIME);
        } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
            input.hungUp = true;
        }
    } else if (ready == 0 && decoder_.HoldsBack() && now >= giveUpAt_) {
        // Reached only when nothing arrived, so bytes that came late but are ready still complete
        // their sequence.
        decoder_.GiveUp(input);
    }
    // By the size that the user typed at, before a resize that came with the keys.
    if (TooSmall()) DropBlindInput(input, arrived);
    if (ready < 0 || sources[1].revents != 0) ActOnSignals(input);
}

bool TerminalConsole::TooSmall() const {
    // With 0 rows needed, any size will do. A screen of 25 rows does not fit 24.
    return neededRows_ > size_.rows || (neededRows_ > 0 && size_.cols < TEXT_COLUMNS);
}

void TerminalConsole::ActOnSignals(Input& input) {
    const Signals signals = TakeSignals();
    input.breakPressed |= signals.interrupt;
    input.hungUp |= signals.endedBy != 0;
    // Whoever had the terminal while the program was stopped may have changed its modes, so they
    // are set afresh.
    if (signals.continued && open_) {
        GiveBackTerminal();
        TakeTerminal(page_);
    }
    if (signals.resized || signals.continued) {
        size_ = GetTerminalSize();
        painter_.Invalidate();
        saidTooSmall_ = false;
    }
}

void TerminalConsole::AskAboutGraphics() {
    // Never reset, so the question goes out once in the life of the console.
    if (answerDue_) return;
    WriteTerminal(GRAPHICS_QUERY);
    answerDue_ = clock_.Now() + ANSWER_TIME;
}

Duration TerminalConsole::TimeLeftToAnswer() const {
    // Negative once the answer is overdue, so callers test for more than zero.
    return answerDue_ && !decoder_.Replies().complete ? *answerDue_ - clock_.Now() : Duration{};
}

// An answer must not reach whoever gets the terminal next, and keys typed ahead must: with any of those
// waiting, the question is not asked.
void TerminalConsole::FinishAsking(const Screen& screen) {
    if (screen.picture) {
        Open(screen);
        pollfd keys{STDIN_FILENO, POLLIN, 0};
        if (poll(&keys, 1, 0) == 0) AskAboutGraphics();
    }
    // Collect returns at the first bytes or signal, hence the loop. It also waits for a question
    // that Paint asked for an earlier picture.
    for (Input input; !input.hungUp && TimeLeftToAnswer() > Duration{};) Collect(TimeLeftToAnswer(), input);
}

}  // namespace host
