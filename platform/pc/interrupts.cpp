/*
 * Keeps the requested, masked and in-service lines as bits and calls the handlers that are due.
 * RunDevices takes the earliest moment that has come, runs the devices up to it, then calls the
 * handlers of the lines they raised. DeviceTime stays at that moment until the handlers return, so
 * what they start is timed from when it was due. ResetInterrupts empties the device list, so
 * devices must be added after it.
 */
#include "platform/pc/interrupts.h"

#include <vector>

#include "platform/pc/machine.h"
#include "platform/pc/ports.h"
#include "platform/pc/vectors.h"

namespace pc {
namespace {

constexpr int LINES = 8;
constexpr uint8_t MASK_AT_BOOT = 0xB8;  // timer, keyboard, second controller and diskette are let through

struct Controller {
    uint8_t mask = MASK_AT_BOOT;
    uint8_t requested = 0;
    uint8_t inService = 0;
};

Controller Lines;
std::vector<TimedDevice> Devices;
std::optional<Duration> MomentInHand;

uint8_t ReadController(uint16_t port) { return port == INTERRUPT_MASK_PORT ? Lines.mask : Lines.requested; }

void WriteController(uint16_t port, uint8_t value) {
    if (port == INTERRUPT_MASK_PORT) {
        Lines.mask = value;
    } else if (value == END_OF_INTERRUPT) {
        Lines.inService &= Lines.inService - 1;
    }
}

// A line that is still in service holds back itself and all with a higher number.
bool CallRequestedHandlers() {
    bool called = false;
    for (int line = 0; line < LINES; ++line) {
        const uint8_t bit = 1 << line;
        if (Lines.requested & bit & ~Lines.mask & ~Lines.inService) {
            // The request is cleared before the call, so one raised while the handler runs is kept
            // for later.
            Lines.requested &= ~bit;
            Lines.inService |= bit;
            CallHandler(GetVector(VectorOfLine(line)));
            called = true;
        }
        if (Lines.inService & bit) break;
    }
    return called;
}

}  // namespace

void AddTimedDevice(TimedDevice device) { Devices.push_back(device); }

Duration DeviceTime() { return MomentInHand ? *MomentInHand : Now(); }

void RaiseInterrupt(int line) { Lines.requested |= 1 << line; }

// Asking can change a device: the timer starts or stops its tick when asked for its moment.
std::optional<Duration> NextDeviceMoment() {
    std::optional<Duration> earliest;
    for (const TimedDevice& device : Devices) {
        const auto due = device.due();
        if (due && (!earliest || *due < *earliest)) earliest = due;
    }
    return earliest;
}

bool RunDevices() {
    if (const auto moment = NextDeviceMoment(); moment && *moment <= Now()) {
        MomentInHand = moment;
        for (const TimedDevice& device : Devices) device.run();
    }
    const bool called = Lines.requested != 0 && CallRequestedHandlers();
    MomentInHand.reset();
    return called;
}

void ResetInterrupts() {
    Lines = {};
    Devices.clear();
    MomentInHand.reset();
    ClaimPorts(INTERRUPT_COMMAND_PORT, INTERRUPT_MASK_PORT, {ReadController, WriteController});
}

}  // namespace pc
