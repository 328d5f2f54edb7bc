#include "platform/pc/machine.h"

#include <algorithm>

#include "platform/dos/process.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/mouse.h"
#include "platform/pc/vectors.h"
#include "platform/pc/video.h"

namespace pc {
namespace {

using host::KeyEvent;
using host::MouseEvent;

host::Console* Console = nullptr;
host::Clock* Clock = nullptr;

// Keys and mouse events stay in the order they came in, and are handed on one at a time.
host::Input Input;
// Requests for a key since the last wait. A program that asks again and again is busy, not reading the mouse.
int KeyRequests = 0;

void ActOnSignals() {
    // After a hang-up every wait ends here, so nothing that still wants a key can hold up the end.
    if (Input.hungUp) dos::Halt(0);
    if (!Input.breakPressed) return;
    Input = {};
    ResetKeyboard();
    CallHandler(GetVector(dos::CTRL_C_VECTOR));
}

template <typename Event>
auto FirstQueued() {
    return std::ranges::find_if(Input.events,
                                [](const auto& event) { return std::holds_alternative<Event>(event); });
}

bool DeliverFirstKey() {
    const auto next = FirstQueued<KeyEvent>();
    if (next == Input.events.end()) return false;
    const KeyEvent& key = std::get<KeyEvent>(*next);
    if (!StoreKey(key.word, key.modifiers)) return false;
    Input.events.erase(next);
    return true;
}

bool DeliverFirstMouseEvent() {
    const auto next = FirstQueued<MouseEvent>();
    if (next == Input.events.end()) return false;
    const MouseEvent event = std::get<MouseEvent>(*next);
    Input.events.erase(next);
    MoveMouse(event);
    return true;
}

bool KeyIsNext() { return !Input.events.empty() && std::holds_alternative<KeyEvent>(Input.events.front()); }

bool DeliverEvent() {
    return (KeyIsNext() && KeyRingEmpty() && DeliverFirstKey()) || DeliverFirstMouseEvent();
}

// Sleeps until `deliver` has handed on an event or the deadline has come. A wait for input also ends with an
// interrupt, whose handler may have left the program something to do.
void WaitFor(bool (*deliver)(), Duration deadline, host::Waiting waiting) {
    KeyRequests = 0;
    while (true) {
        ActOnSignals();
        const bool interrupted = RunDevices();
        if (deliver() || Now() >= deadline || (interrupted && waiting == host::Waiting::ForInput)) return;
        const Duration wakeAt = std::min(deadline, NextDeviceMoment().value_or(deadline));
        Console->Wait(ShownScreen(), wakeAt - Now(), waiting, Input);
    }
}

}  // namespace

Duration Now() { return Clock->Now(); }

void Poll() {
    if (!Input.hungUp) Console->Poll(ScreenInProgress(), Input);
    ActOnSignals();
    RunDevices();
    // A program that leaves the mouse to a handler need never wait for it.
    if (HasMouseHandler() && !KeyIsNext()) DeliverFirstMouseEvent();
}

void Idle(Duration timeout) { WaitFor(DeliverEvent, Now() + timeout, host::Waiting::ForInput); }

void Delay(Duration time) {
    const Duration deadline = Now() + time;
    // A held button repeats through a delay, so this is where it must be able to move and come up.
    if (ReadMouse().buttons != 0) WaitFor(DeliverFirstMouseEvent, deadline, host::Waiting::ForInput);
    WaitFor([] { return false; }, deadline, host::Waiting::ForTime);
}

void SoundTone(int, Duration) { Console->Bell(); }

void DeliverKey() {
    constexpr int REQUESTS_OF_A_BUSY_PROGRAM = 8;
    KeyRequests = std::min(KeyRequests + 1, REQUESTS_OF_A_BUSY_PROGRAM);
    if (!KeyIsNext() && KeyRequests < REQUESTS_OF_A_BUSY_PROGRAM) return;
    if (DeliverFirstKey()) KeyRequests = 0;
}

host::ChildEnd RunChild(const host::Child& child) {
    const host::ChildEnd end = Console->RunChild(ShownScreen(), child, Input);
    std::ranges::fill(TextBuffer(), host::CHILD_OUTPUT);
    ActOnSignals();
    return end;
}

host::Console& HostConsole() { return *Console; }

host::Clock& HostClock() { return *Clock; }

void StartMachine(host::Console& console, host::Clock& clock) {
    Console = &console;
    Clock = &clock;
    Input = {};
    KeyRequests = 0;
}

}  // namespace pc
