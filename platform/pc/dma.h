// Channel 1 of the DMA controller, which carries bytes from memory to the sound card.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

// Address and count go through their ports low byte first. The count is one less than the bytes left.
constexpr uint16_t DMA_ADDRESS_PORT = 0x02;
constexpr uint16_t DMA_COUNT_PORT = 0x03;
constexpr uint16_t DMA_MASK_PORT = 0x0A;
constexpr uint16_t DMA_MODE_PORT = 0x0B;
constexpr uint16_t DMA_LOW_BYTE_NEXT_PORT = 0x0C;
constexpr uint16_t DMA_PAGE_PORT = 0x83;

// The address wraps round within its page.
constexpr uint32_t DMA_PAGE_SIZE = 0x10000;

// For the mask and mode ports.
constexpr uint8_t DMA_CHANNEL = 0x01;
constexpr uint8_t DMA_MASKED = 0x04;
constexpr uint8_t DMA_FROM_MEMORY = 0x08;
constexpr uint8_t DMA_AUTO_INITIALISE = 0x10;
constexpr uint8_t DMA_SINGLE_TRANSFERS = 0x40;

// Fewer than `count` bytes when the channel is masked or comes to its end.
std::string TransferByDma(int count);

void InstallDmaController();

}  // namespace pc
