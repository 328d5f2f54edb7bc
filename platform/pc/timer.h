// The timer tick. It runs only while a program has a handler on it, so that an idle PC can sleep.
#pragma once

#include <cstdint>

namespace pc {

constexpr uint8_t TICK_VECTOR = 0x1C;

// The period is set by a command, then the low and the high byte of a divisor, in which 0 stands for 65536.
constexpr uint16_t TIMER_DIVISOR_PORT = 0x40;
constexpr uint16_t TIMER_COMMAND_PORT = 0x43;
constexpr uint8_t TIMER_SET_DIVISOR = 0x36;
constexpr int64_t TIMER_HERTZ = 1'193'182;
constexpr int USUAL_TIMER_DIVISOR = 0x10000;

void InstallTimer();

}  // namespace pc
