/*
 * Looks a port up in the list of claims and passes the access to the handlers found there.
 */
#include "platform/pc/ports.h"

#include <vector>

namespace pc {
namespace {

constexpr uint8_t OPEN_BUS = 0xFF;

struct Claim {
    uint16_t first, last;
    PortHandlers handlers;
};

std::vector<Claim> Claims;

PortHandlers HandlersOf(uint16_t port) {
    for (const Claim& claim : Claims) {
        // Both ends belong to the range. Where claims overlap the earliest one answers, even if
        // the function needed is null in it.
        if (port >= claim.first && port <= claim.last) return claim.handlers;
    }
    return {};
}

}  // namespace

void ClaimPorts(uint16_t first, uint16_t last, PortHandlers handlers) {
    Claims.push_back({first, last, handlers});
}

uint8_t InPort(uint16_t port) {
    const auto read = HandlersOf(port).read;
    return read ? read(port) : OPEN_BUS;
}

void OutPort(uint16_t port, uint8_t value) {
    if (const auto write = HandlersOf(port).write) write(port, value);
}

void OutPortWord(uint16_t port, uint16_t value) {
    OutPort(port, value & 0xFF);
    OutPort(port + 1, value >> 8);
}

void ResetPorts() { Claims.clear(); }

}  // namespace pc
