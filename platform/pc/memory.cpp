/*
 * Holds the megabyte as one flat array, in which different segment and offset pairs can name the
 * same byte.
 */
#include "platform/pc/memory.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pc {
namespace {

std::array<char, MEMORY_SIZE> Memory;

// Goes through the linear address, so the byte after 0040:FFFF is 1040:0000, and after the last
// byte of memory comes the first.
FarPointer After(FarPointer address) { return FarPointer::FromLinear(address.Linear() + 1); }

}  // namespace

std::span<char> MemoryAt(FarPointer start, uint32_t size) {
    // Linear is below MEMORY_SIZE, so the subtraction cannot wrap and the span stays inside the
    // array.
    return std::span(Memory).subspan(start.Linear(), std::min(size, MEMORY_SIZE - start.Linear()));
}

uint8_t PeekByte(FarPointer address) { return Memory[address.Linear()]; }

uint16_t PeekWord(FarPointer address) { return PeekByte(address) | PeekByte(After(address)) << 8; }

void PokeByte(FarPointer address, uint8_t value) { Memory[address.Linear()] = static_cast<char>(value); }

void PokeWord(FarPointer address, uint16_t value) {
    PokeByte(address, value & 0xFF);
    PokeByte(After(address), value >> 8);
}

void ResetMemory() {
    // Memory starts out clear, and pages that are never touched cost nothing.
    static bool used = false;
    if (std::exchange(used, true)) Memory.fill(0);
}

}  // namespace pc
