// The master interrupt controller, and the devices that act as time passes.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/host/console.h"

namespace pc {

constexpr uint16_t INTERRUPT_COMMAND_PORT = 0x20;
constexpr uint16_t INTERRUPT_MASK_PORT = 0x21;  // a set bit shuts its line off
constexpr uint8_t END_OF_INTERRUPT = 0x20;

constexpr uint8_t VectorOfLine(int line) { return 8 + line; }

struct TimedDevice {
    // When it must run next; nothing while it is at rest.
    std::optional<host::Duration> (*due)();
    // Brings it up to DeviceTime.
    void (*run)();
};

void AddTimedDevice(TimedDevice device);
// The present, or the moment that the devices are catching up with.
host::Duration DeviceTime();
void RaiseInterrupt(int line);

std::optional<host::Duration> NextDeviceMoment();
// Serves the earliest moment that has come, and only that one: a program that has fallen behind gets its
// turn between any two interrupts, as it would have on time. True when a handler ran.
bool RunDevices();

void ResetInterrupts();

}  // namespace pc
