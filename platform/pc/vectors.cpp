/*
 * Keeps a table of 256 four-byte far pointers at the bottom of the PC's memory, offset word first,
 * and gives native functions addresses in the ROM segment so that they fit into it. AddressOf
 * hands out a handler's index in a shared list as its offset, and CallHandler turns that offset
 * back into the call.
 */
#include "platform/pc/vectors.h"

#include <algorithm>
#include <vector>

namespace pc {
namespace {

constexpr FarPointer UNUSED_VECTOR{ROM_SEGMENT, 0xFF00};

// Entries are only appended, never moved or removed, because an offset that was handed out must
// keep naming the same handler.
std::vector<InterruptHandler> Handlers;  // by their offset in the ROM segment

// Vector 0x21 has its offset word at 0x84 and its segment word at 0x86.
FarPointer SlotOf(uint8_t number, int byte) { return {0, static_cast<uint16_t>(number * 4 + byte)}; }

}  // namespace

FarPointer GetVector(uint8_t number) { return {PeekWord(SlotOf(number, 2)), PeekWord(SlotOf(number, 0))}; }

void SetVector(uint8_t number, FarPointer target) {
    PokeWord(SlotOf(number, 0), target.offset);
    PokeWord(SlotOf(number, 2), target.segment);
}

FarPointer AddressOf(InterruptHandler handler) {
    auto found = std::ranges::find(Handlers, handler);
    if (found == Handlers.end()) found = Handlers.insert(found, handler);
    return {ROM_SEGMENT, static_cast<uint16_t>(found - Handlers.begin())};
}

void CallHandler(FarPointer target) {
    if (target.segment == ROM_SEGMENT && target.offset < Handlers.size()) Handlers[target.offset]();
}

void ResetVectors() {
    PokeByte(UNUSED_VECTOR, OPCODE_IRET);
    for (int number = 0; number < 256; ++number) SetVector(number, UNUSED_VECTOR);
}

}  // namespace pc
