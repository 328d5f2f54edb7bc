// The host for tests: a console that plays a script of keys and clicks, on a virtual clock.
//
// Characters in a script are typed. Each step is played when the program next waits for input.
//   <Enter> <F3> <Shift-F3> <Ctrl-H> <Alt-F> <Space> <Lt>    keys; <Lt> is '<'
//   <Down*12>                                                a key several times
//   <Click 5,20> <Click README>                              at row 5, column 20; where the screen shows
//   README <RightClick 5,20> <MiddleClick 5,20>                     the other buttons <Press 5,20> <Move
//   9,20> <Release>                       the left button, held <Wait 1500> lets that many milliseconds pass
//   <Busy 3>                                                 plays the next step at the third poll, unless a
//   wait comes first <Break> <HangUp>                                         Ctrl-Break; the terminal goes
//   away
#pragma once

#include <functional>
#include <string>

#include "platform/base/date_time.h"
#include "platform/host/console.h"

namespace host {

// Thrown through the program when it waits for input that the script does not have.
struct ScriptUsedUp {};

// The glyphs of one row in UTF-8.
std::string RowText(const Screen& screen, int row);

class HeadlessHost final : public Console, public Clock {
public:
    HeadlessHost(int rows, const dos::DateTime& start) : rows_(rows), start_(dos::Since1970(start)) {}

    void Add(std::string_view script);
    // Runs `action` when the script gets this far.
    void Add(std::function<void()> action);
    void Add(Event event);
    bool ScriptFinished() const { return steps_.empty(); }
    // For a call that a test makes slow.
    void Spend(Duration time) { now_ += time; }

    // Every different screen that the program showed, in order.
    std::vector<Screen> screens;
    std::string output;
    std::string errors;
    int bells = 0;
    // Called whenever a child is about to run. What children write goes to `output`.
    std::function<void()> beforeChild = [] {};
    int outputClearings = 0;
    std::string successor;  // the program that was to take over

    int Rows() const override { return rows_; }
    void Poll(const Screen& screen, Input& input) override;
    void Wait(const Screen& screen, Duration timeout, Waiting waiting, Input& input) override;
    void Bell() override { ++bells; }
    void ReportMouse(MouseReports) override {}
    bool WriteOutput(std::string_view text) override;
    void WriteError(std::string_view text) override { errors += text; }
    ChildEnd RunChild(const Screen& screen, const Child& child, Input& input) override;
    void ClearOutput() override { ++outputClearings; }
    void Close(const Screen& screen) override;
    bool HandOver(const Screen& screen, const std::string& program) override;

    Duration Now() const override { return now_; }
    std::chrono::milliseconds LocalTime() const override;

private:
    struct Step {
        std::function<void(Input&)> play;
        Duration pause{};
        int polls = 0;
    };

    void AddToken(std::string_view token);
    void AddMouse(std::string_view place, std::vector<int> buttonStates);
    void PlayNext(Input& input);
    void Record(const Screen& screen);

    int rows_;
    std::chrono::milliseconds start_;
    Duration now_{};
    std::deque<Step> steps_;
    MouseEvent pointer_;
};

}  // namespace host
