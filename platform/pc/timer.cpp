/*
 * Raises the timer's line once per period while the tick vector has a handler. NextTick starts and
 * stops the count when the devices are asked for their next moment, RunTimer raises the line, and
 * BiosTimerHandler calls the program's handler.
 */
#include "platform/pc/timer.h"

#include <algorithm>

#include "platform/pc/interrupts.h"
#include "platform/pc/machine.h"
#include "platform/pc/ports.h"
#include "platform/pc/vectors.h"

namespace pc {
namespace {

using namespace std::chrono_literals;

constexpr int TIMER_LINE = 0;

struct Counter {
    uint16_t divisor = 0;
    std::optional<Duration> nextTick;
};

Counter Timer;

Duration Period() {
    const int divisor = Timer.divisor == 0 ? USUAL_TIMER_DIVISOR : Timer.divisor;
    // A divisor of 1000 would tick every 838 microseconds and is held to 1000.
    return std::max<Duration>(Duration(1s) * divisor / TIMER_HERTZ, 1ms);
}

std::optional<Duration> NextTick() {
    if (PeekByte(GetVector(TICK_VECTOR)) == OPCODE_IRET) {
        Timer.nextTick.reset();
    } else if (!Timer.nextTick) {
        Timer.nextTick = DeviceTime() + Period();
    }
    return Timer.nextTick;
}

void RunTimer() {
    if (!Timer.nextTick || *Timer.nextTick > DeviceTime()) return;
    *Timer.nextTick += Period();
    RaiseInterrupt(TIMER_LINE);
}

void WriteTimer(uint16_t port, uint8_t value) {
    if (port == TIMER_DIVISOR_PORT) {
        // The new byte enters at the top and the old high byte moves down, so 0x34 and then 0x12
        // give 0x1234. Each write also restarts the count.
        Timer = {.divisor = static_cast<uint16_t>(Timer.divisor >> 8 | value << 8)};
    }
}

void BiosTimerHandler() {
    CallHandler(GetVector(TICK_VECTOR));
    OutPort(INTERRUPT_COMMAND_PORT, END_OF_INTERRUPT);
}

}  // namespace

void InstallTimer() {
    Timer = {};
    ClaimPorts(TIMER_DIVISOR_PORT, TIMER_COMMAND_PORT, {.write = WriteTimer});
    SetVector(VectorOfLine(TIMER_LINE), AddressOf(BiosTimerHandler));
    AddTimedDevice({NextTick, RunTimer});
}

}  // namespace pc
