// The BIOS keyboard services, over the ring of key words in the BIOS data area.
#pragma once

#include <optional>

#include "platform/base/key_words.h"
#include "platform/pc/memory.h"

namespace pc {

// Each of these words holds an offset in the BIOS data segment. Head equal to tail is an empty ring.
constexpr FarPointer KEY_RING_HEAD{BIOS_DATA_SEGMENT, 0x1A};
constexpr FarPointer KEY_RING_TAIL{BIOS_DATA_SEGMENT, 0x1C};
constexpr FarPointer KEY_RING_START{BIOS_DATA_SEGMENT, 0x80};
constexpr FarPointer KEY_RING_END{BIOS_DATA_SEGMENT, 0x82};

// Neither of these waits.
bool KeyPressed();
std::optional<KeyWord> TakeKey();
// Waits for a key.
KeyWord ReadKey();
// What was held down with the key typed last.
Modifiers ShiftState();
void ClearTypeAhead();

// The keyboard interrupt: false when the ring is full.
bool StoreKey(KeyWord key, Modifiers modifiers);
bool KeyRingEmpty();
void ResetKeyboard();

}  // namespace pc
