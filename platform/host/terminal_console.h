// The real console: the terminal that the program was started in. It is taken over on first use.
#pragma once

#include "platform/host/console.h"
#include "platform/host/terminal_input.h"
#include "platform/host/terminal_modes.h"
#include "platform/host/terminal_painter.h"

namespace host {

class TerminalConsole final : public Console {
public:
    TerminalConsole(const Clock& clock, bool trueColour);
    ~TerminalConsole() override;

    int Rows() const override;
    void Poll(const Screen& screen, Input& input) override;
    void Wait(const Screen& screen, Duration timeout, Waiting waiting, Input& input) override;
    void Bell() override { bellPending_ = true; }
    void ReportMouse(MouseReports reports) override;
    bool WriteOutput(std::string_view text) override;
    void WriteError(std::string_view text) override;
    ChildEnd RunChild(const Screen& screen, const Child& child, Input& input) override;
    void ClearOutput() override;
    void Close(const Screen& screen) override;
    bool HandOver(const Screen& screen, const std::string& program) override;

private:
    // Leaves the screen on the shared page, after `before`.
    void GiveBack(const Screen& screen, std::string_view before);
    void Open(const Screen& screen);
    void SleepWithoutTerminal(Duration time, Input& input);
    void Paint(const Screen& screen, Input& input);
    void Collect(Duration timeout, Input& input);
    // The terminal has shrunk below the screen in use.
    bool TooSmall() const;
    void ActOnSignals(Input& input);
    // Asks once what the terminal can show. Neither call waits for the answer.
    void AskAboutGraphics();
    Duration TimeLeftToAnswer() const;
    void FinishAsking(const Screen& screen);

    const Clock& clock_;
    TerminalInput decoder_;
    TerminalPainter painter_;
    TerminalSize size_;
    bool open_ = false;
    bool wasUsable_ = false;  // once it has started, the program goes on in a terminal of any size
    TerminalPage page_ = TerminalPage::Own;
    int neededRows_ = 0;  // by the screen last painted; 0 for a picture, which fits any terminal
    bool saidTooSmall_ = false;
    bool bellPending_ = false;
    Duration nextPoll_{};
    Duration nextProgressPaint_{};
    Duration giveUpAt_{};  // when the decoder has waited long enough for the rest of a sequence
    std::optional<Duration> answerDue_;
};

}  // namespace host
