// Interrupt vectors that the program has replaced. However it ends, each gets its old value back.
#pragma once

#include <cstdint>

#include "platform/pc/memory.h"

namespace lintel {

// Slots count from 1.
constexpr int VECTOR_SLOT_COUNT = 20;

// False for a slot that does not exist or is in use.
bool CaptureVector(uint8_t vector, int slot, pc::FarPointer target);
void RestoreVector(int slot);
void RestoreAllVectors();

void InitVectorSlotUnit();

}  // namespace lintel
