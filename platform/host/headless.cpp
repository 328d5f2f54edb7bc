/*
 * Turns a script into a queue of steps and feeds them to a program through the console calls it
 * makes for input. Add parses at once, so a misspelt key throws there, while the steps run later
 * from the front of the queue. Wait and Poll first record the screen, and a mouse step then looks
 * up its text in the newest recorded one. Time is a plain counter that scripted pauses and timed
 * waits push forward.
 */
#include "platform/host/headless.h"

#include <algorithm>
#include <map>

#include "platform/base/code_page.h"

namespace host {
namespace {

using pc::Key;

bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

int Number(std::string_view text) { return std::stoi(std::string(text)); }

KeyEvent NamedKey(std::string_view name) {
    static const std::map<std::string_view, Key> KEYS = {
        {"Esc", Key::Esc},   {"Enter", Key::Enter}, {"Tab", Key::Tab},   {"Backspace", Key::Backspace},
        {"Ins", Key::Ins},   {"Del", Key::Del},     {"Home", Key::Home}, {"End", Key::End},
        {"PgUp", Key::PgUp}, {"PgDn", Key::PgDn},   {"Up", Key::Up},     {"Down", Key::Down},
        {"Left", Key::Left}, {"Right", Key::Right},
    };
    pc::Modifiers modifiers = 0;
    // The prefixes are taken in this order alone: "Ctrl-Shift-F3" is understood, "Shift-Ctrl-F3"
    // ends in the exception below.
    if (TakePrefix(name, "Ctrl-")) modifiers |= pc::CTRL;
    if (TakePrefix(name, "Alt-")) modifiers |= pc::ALT;
    if (TakePrefix(name, "Shift-")) modifiers |= pc::SHIFT;
    if (name == "Space") name = " ";
    if (name == "Lt") name = "<";

    // Comes before the function keys, so that "F" by itself is the letter and "F3" goes on to the
    // number.
    if (name.size() == 1) return {pc::KeyWordOf(name[0], modifiers), modifiers};
    if (KEYS.contains(name)) return {pc::KeyWordOf(KEYS.at(name), modifiers), modifiers};
    if (TakePrefix(name, "F")) return {pc::FunctionKeyWord(Number(name), modifiers), modifiers};
    throw std::invalid_argument("no such key: " + std::string(name));
}

// "row,column", or a text on the screen.
void MoveTo(MouseEvent& pointer, const std::string& place, const Screen& screen) {
    if (place.find_first_not_of("0123456789,") == std::string::npos) {
        // The conversion stops at the comma, so "5,20" gives row 5 here and column 20 from the
        // rest.
        pointer.row = Number(place);
        pointer.col = Number(place.substr(place.find(',') + 1));
        return;
    }
    // The cells are one sequence, row after row, so a match may run over the end of a row. The
    // first match counts.
    const auto found = std::ranges::search(screen.cells, place, {}, &Cell::character);
    if (found.empty()) throw std::invalid_argument("not on the screen: " + place);
    const auto index = static_cast<int>(found.begin() - screen.cells.begin());
    // Rows and columns count from 1: index 0 is row 1, column 1, and index TEXT_COLUMNS + 4 is row
    // 2, column 5.
    pointer.row = index / TEXT_COLUMNS + 1;
    pointer.col = index % TEXT_COLUMNS + 1;
}

}  // namespace

std::string RowText(const Screen& screen, int row) {
    std::string text;
    for (int col = 1; col <= TEXT_COLUMNS; ++col) pc::AppendGlyph(text, screen.At(row, col).character);
    return text;
}

void HeadlessHost::Add(std::string_view script) {
    while (!script.empty()) {
        // Without a '>' the search gives npos, and adding 1 wraps it to 0, which the next line
        // tests for. "<Tab>" has length 5 and passes on "Tab".
        const size_t length = script[0] == '<' ? script.find('>') + 1 : 1;
        if (length == 0) throw std::invalid_argument("no closing '>' in " + std::string(script));
        AddToken(length == 1 ? script.substr(0, 1) : script.substr(1, length - 2));
        script.remove_prefix(length);
    }
}

void HeadlessHost::Add(std::function<void()> action) {
    steps_.push_back({.play = [action = std::move(action)](Input&) { action(); }});
}

void HeadlessHost::Add(Event event) {
    steps_.push_back({.play = [event](Input& input) { input.events.push_back(event); }});
}

void HeadlessHost::AddToken(std::string_view token) {
    if (TakePrefix(token, "Click ")) return AddMouse(token, {LEFT_BUTTON, 0});
    if (TakePrefix(token, "RightClick ")) return AddMouse(token, {RIGHT_BUTTON, 0});
    if (TakePrefix(token, "MiddleClick ")) return AddMouse(token, {MIDDLE_BUTTON, 0});
    if (TakePrefix(token, "Press ")) return AddMouse(token, {LEFT_BUTTON});
    if (TakePrefix(token, "Move ")) return AddMouse(token, {});
    if (token == "Release") return AddMouse("", {0});
    if (TakePrefix(token, "Wait ")) {
        return steps_.push_back({.pause = std::chrono::milliseconds(Number(token))});
    }
    if (TakePrefix(token, "Busy ")) return steps_.push_back({.polls = Number(token)});
    if (token == "Break") return steps_.push_back({.play = [](Input& input) { input.breakPressed = true; }});
    if (token == "HangUp") return steps_.push_back({.play = [](Input& input) { input.hungUp = true; }});

    // The search starts at the second character so that a typed '*' remains a key. "Down*12"
    // queues twelve steps, so the program gets one press per wait.
    const size_t star = token.find('*', 1);
    const int times = star == std::string_view::npos ? 1 : Number(token.substr(star + 1));
    for (int i = 0; i < times; ++i) Add(NamedKey(token.substr(0, star)));
}

void HeadlessHost::AddMouse(std::string_view place, std::vector<int> buttonStates) {
    // The place is copied because the script's text may be gone when the step runs. The pointer
    // keeps its position and buttons between steps: a Release happens where the last step left it,
    // and a Move after a Press is a drag. A click delivers its press and release together.
    steps_.push_back({.play = [this, where = std::string(place), buttonStates](Input& input) {
        if (!where.empty()) MoveTo(pointer_, where, screens.back());
        if (buttonStates.empty()) input.events.emplace_back(pointer_);
        for (const int buttons : buttonStates) {
            pointer_.buttons = buttons;
            input.events.emplace_back(pointer_);
        }
    }});
}

void HeadlessHost::Poll(const Screen& screen, Input& input) {
    Record(screen);
    // With a count of 3, two polls leave 2 and 1 and return; the third reaches 0 and plays the
    // step behind it. Other steps have a count of 0 and stay queued for Wait.
    if (steps_.empty() || steps_.front().polls == 0 || --steps_.front().polls > 0) return;
    steps_.pop_front();
    if (!steps_.empty()) PlayNext(input);
}

void HeadlessHost::Wait(const Screen& screen, Duration timeout, Waiting waiting, Input& input) {
    Record(screen);
    // A pause may span several waits: 1500 ms against a timeout of 1000 passes 1000, then the
    // remaining 500, and is then removed. No input arrives meanwhile.
    if (!steps_.empty() && steps_.front().pause > Duration{}) {
        Duration& pause = steps_.front().pause;
        const Duration slept = std::min(timeout, pause);
        now_ += slept;
        pause -= slept;
        if (pause == Duration{}) steps_.pop_front();
    } else if (waiting == Waiting::ForTime) {
        now_ += timeout;
    } else if (steps_.empty()) {
        throw ScriptUsedUp{};
    } else {
        PlayNext(input);
    }
}

bool HeadlessHost::WriteOutput(std::string_view text) {
    output += text;
    return true;
}

ChildEnd HeadlessHost::RunChild(const Screen& screen, const Child& child, Input&) {
    Record(screen);
    beforeChild();
    return RunCaptured(child, output);
}

void HeadlessHost::Close(const Screen& screen) {
    if (screen.used) Record(screen);
}

bool HeadlessHost::HandOver(const Screen& screen, const std::string& program) {
    Close(screen);
    successor = program;
    return true;
}

std::chrono::milliseconds HeadlessHost::LocalTime() const {
    return start_ + std::chrono::duration_cast<std::chrono::milliseconds>(now_);
}

void HeadlessHost::PlayNext(Input& input) {
    // The step leaves the queue before it runs, as an action may itself add steps or ask whether
    // the script is finished. Steps without a function, such as a Busy that a wait reaches first,
    // are just dropped.
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    if (step.play) step.play(input);
}

void HeadlessHost::Record(const Screen& screen) {
    // A screen with the same cells and picture replaces the last one instead of adding to the
    // list, so the entry carries the latest values of its other fields.
    if (!screens.empty() && screens.back().cells == screen.cells &&
        screens.back().picture == screen.picture) {
        screens.pop_back();
    }
    screens.push_back(screen);
}

}  // namespace host
