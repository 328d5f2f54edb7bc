// The megabyte of real-mode memory, for the few things that are about addresses.
//
//   00000h  interrupt vectors and BIOS data
//   08000h  the program's DOS memory block: its image, then from 28000h the far heap
//   A0000h  adapters and ROM; the entry points of native interrupt handlers lie in segment F000h
#pragma once

#include <cstdint>
#include <span>

namespace pc {

constexpr uint32_t MEMORY_SIZE = 0x100000;
constexpr uint32_t PROGRAM_START = 0x08000;
constexpr uint32_t HEAP_START = 0x28000;
constexpr uint32_t CONVENTIONAL_MEMORY_END = 0xA0000;
constexpr uint16_t BIOS_DATA_SEGMENT = 0x0040;
constexpr uint16_t ROM_SEGMENT = 0xF000;

struct FarPointer {
    uint16_t segment = 0;
    uint16_t offset = 0;

    // The result is normalised: its offset is below 16.
    static constexpr FarPointer FromLinear(uint32_t address) {
        return {static_cast<uint16_t>(address / 16), static_cast<uint16_t>(address % 16)};
    }
    constexpr uint32_t Linear() const { return (uint32_t{segment} * 16 + offset) % MEMORY_SIZE; }
    constexpr bool IsNull() const { return segment == 0 && offset == 0; }
    bool operator==(const FarPointer&) const = default;
};

// Cut short at the end of memory.
std::span<char> MemoryAt(FarPointer start, uint32_t size);

uint8_t PeekByte(FarPointer address);
uint16_t PeekWord(FarPointer address);
void PokeByte(FarPointer address, uint8_t value);
void PokeWord(FarPointer address, uint16_t value);

void ResetMemory();

}  // namespace pc
