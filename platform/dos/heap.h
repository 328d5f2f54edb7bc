// Memory as the programs see it. Ordinary data lives in standard containers, so free memory is only a
// figure that the layer reports. Blocks that need a real-mode address come from the far heap.
#pragma once

#include <cstdint>

#include "platform/pc/memory.h"

namespace dos {

constexpr int64_t DEFAULT_FREE_MEMORY = 4'000'000;

int64_t MaxAvail();
int64_t MemAvail();
void SetFreeMemory(int64_t bytes);

// The lowest free block that fits, or a null pointer.
pc::FarPointer GetMem(uint32_t size);
void FreeMem(pc::FarPointer block);
uint32_t LargestFarBlock();
// The linear address just above the highest block in use.
uint32_t HeapTop();

void ResetHeap();

}  // namespace dos
