/*
 * Passes typed keys to the program through a ring in the PC's memory. A key comes from the host's
 * input by way of DeliverKey, StoreKey puts it at the tail, and TakeKey removes it at the head.
 * ResetKeyboard must set the ring's bounds before a key is stored.
 */
#include "platform/pc/keyboard.h"

#include "platform/pc/machine.h"

namespace pc {
namespace {

constexpr FarPointer SHIFT_STATE{BIOS_DATA_SEGMENT, 0x17};
constexpr uint16_t FIRST_SLOT = 0x1E;
constexpr uint16_t SLOT_COUNT = 16;

// Moves on by one two-byte slot and wraps at the end: after 0x3C comes 0x1E, not 0x3E.
uint16_t SlotAfter(uint16_t slot) {
    return slot + 2 == PeekWord(KEY_RING_END) ? PeekWord(KEY_RING_START) : slot + 2;
}

}  // namespace

bool KeyPressed() {
    Poll();
    if (KeyRingEmpty()) DeliverKey();
    return !KeyRingEmpty();
}

std::optional<KeyWord> TakeKey() {
    if (!KeyPressed()) return std::nullopt;
    const uint16_t head = PeekWord(KEY_RING_HEAD);
    PokeWord(KEY_RING_HEAD, SlotAfter(head));
    return PeekWord({BIOS_DATA_SEGMENT, head});
}

KeyWord ReadKey() {
    while (true) {
        if (const auto key = TakeKey()) return *key;
        Idle();
    }
}

Modifiers ShiftState() { return PeekByte(SHIFT_STATE); }

void ClearTypeAhead() {
    while (TakeKey()) {
    }
}

bool StoreKey(KeyWord key, Modifiers modifiers) {
    const uint16_t tail = PeekWord(KEY_RING_TAIL);
    // One slot stays free, since a full ring would otherwise look empty: 16 slots hold 15 keys.
    if (SlotAfter(tail) == PeekWord(KEY_RING_HEAD)) return false;
    PokeWord({BIOS_DATA_SEGMENT, tail}, key);
    PokeWord(KEY_RING_TAIL, SlotAfter(tail));
    PokeByte(SHIFT_STATE, modifiers);
    return true;
}

bool KeyRingEmpty() { return PeekWord(KEY_RING_HEAD) == PeekWord(KEY_RING_TAIL); }

void ResetKeyboard() {
    for (const FarPointer word : {KEY_RING_HEAD, KEY_RING_TAIL, KEY_RING_START}) PokeWord(word, FIRST_SLOT);
    PokeWord(KEY_RING_END, FIRST_SLOT + 2 * SLOT_COUNT);
}

}  // namespace pc
