/*
 * Keeps the state of one channel in `Channel`: programs set it through the ports, and
 * TransferByDma uses it up as it fetches bytes from memory. InstallDmaController binds the port
 * handlers and puts the channel back to masked, so a transfer yields nothing until a program
 * unmasks it. Address and count share one low/high byte toggle, so the order of port accesses
 * matters.
 */
#include "platform/pc/dma.h"

#include <utility>

#include "platform/pc/memory.h"
#include "platform/pc/ports.h"

namespace pc {
namespace {

constexpr uint8_t CHANNEL_BITS = 0x03;

// A port write sets both fields. A transfer moves `current` alone, and `start` is what
// auto-initialising goes back to.
struct Register {
    uint16_t start = 0;
    uint16_t current = 0;
};

struct DmaChannel {
    Register address, count;
    uint8_t page = 0;
    bool masked = true;
    bool autoInitialise = false;
    bool highByteNext = false;
};

DmaChannel Channel;

Register& RegisterAt(uint16_t port) { return port == DMA_ADDRESS_PORT ? Channel.address : Channel.count; }

int ShiftOfNextByte() { return std::exchange(Channel.highByteNext, !Channel.highByteNext) ? 8 : 0; }

uint8_t ReadRegister(uint16_t port) { return RegisterAt(port).current >> ShiftOfNextByte(); }

void WriteRegister(uint16_t port, uint8_t value) {
    Register& target = RegisterAt(port);
    const int shift = ShiftOfNextByte();
    // The other byte is kept from `start`, so 0x34 and then 0x12 give 0x1234, and whatever a
    // transfer had used up is forgotten.
    target.current = target.start = (target.start & ~(0xFF << shift)) | value << shift;
}

void WriteControl(uint16_t port, uint8_t value) {
    const bool ours = (value & CHANNEL_BITS) == DMA_CHANNEL;
    if (port == DMA_MASK_PORT && ours) Channel.masked = value & DMA_MASKED;
    if (port == DMA_MODE_PORT && ours) Channel.autoInitialise = value & DMA_AUTO_INITIALISE;
    if (port == DMA_LOW_BYTE_NEXT_PORT) Channel.highByteNext = false;
    if (port == DMA_PAGE_PORT) Channel.page = value;
}

}  // namespace

std::string TransferByDma(int count) {
    std::string bytes;
    while (std::ssize(bytes) < count && !Channel.masked) {
        const uint32_t address = Channel.page * DMA_PAGE_SIZE + Channel.address.current++;
        bytes += static_cast<char>(PeekByte(FarPointer::FromLinear(address)));
        // The test sees the count before the decrement, so a count of 3 moves four bytes and 0
        // still moves one.
        if (Channel.count.current-- > 0) continue;
        if (Channel.autoInitialise) {
            Channel.address.current = Channel.address.start;
            Channel.count.current = Channel.count.start;
        } else {
            Channel.masked = true;
        }
    }
    return bytes;
}

void InstallDmaController() {
    Channel = {};
    ClaimPorts(DMA_ADDRESS_PORT, DMA_COUNT_PORT, {ReadRegister, WriteRegister});
    ClaimPorts(DMA_MASK_PORT, DMA_LOW_BYTE_NEXT_PORT, {.write = WriteControl});
    ClaimPorts(DMA_PAGE_PORT, DMA_PAGE_PORT, {.write = WriteControl});
}

}  // namespace pc
