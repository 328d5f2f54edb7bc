// I/O ports. A port that no device has claimed reads as FFh and ignores what is written to it.
#pragma once

#include <cstdint>

namespace pc {

// Either function may be null.
struct PortHandlers {
    uint8_t (*read)(uint16_t port) = nullptr;
    void (*write)(uint16_t port, uint8_t value) = nullptr;
};

void ClaimPorts(uint16_t first, uint16_t last, PortHandlers handlers);
uint8_t InPort(uint16_t port);
void OutPort(uint16_t port, uint8_t value);
// The low byte goes to `port`, the high byte to the next one.
void OutPortWord(uint16_t port, uint16_t value);

void ResetPorts();

}  // namespace pc
