// Blocks of the far heap of any size. One too large for a segment is made of pieces that lie back to back.
#pragma once

#include <cstdint>

#include "platform/pc/memory.h"

namespace lintel {

using pc::FarPointer;

constexpr uint32_t HUGE_PIECE_SIZE = 65520;

// Does nothing unless `block` is null. It stays null when the request cannot be met.
void GetHugeMem(FarPointer& block, uint32_t size);
// `size` is the one it was allocated with. `block` becomes null, unless it is a large one that is not known.
void FreeHugeMem(FarPointer& block, uint32_t size);
// The result is normalised.
FarPointer OffsetPointer(FarPointer start, int32_t distance);

void InitHugeMemUnit();

}  // namespace lintel
