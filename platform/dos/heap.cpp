/*
 * Hands out far blocks between HEAP_START and CONVENTIONAL_MEMORY_END, recording just where each
 * begins and ends. The figure that MaxAvail and MemAvail report is separate: GetMem and FreeMem do
 * not change it.
 */
#include "platform/dos/heap.h"

#include <algorithm>
#include <map>

namespace dos {
namespace {

constexpr uint32_t GRANULE = 8;

int64_t FreeMemory = DEFAULT_FREE_MEMORY;
std::map<uint32_t, uint32_t> BlockEnds;  // by the linear address of the block's start

}  // namespace

int64_t MaxAvail() { return FreeMemory; }

int64_t MemAvail() { return FreeMemory; }

void SetFreeMemory(int64_t bytes) { FreeMemory = bytes; }

pc::FarPointer GetMem(uint32_t size) {
    if (size == 0 || size > pc::CONVENTIONAL_MEMORY_END) return {};
    // Sizes are rounded up to the granule, so 13 bytes take 16. The check above also keeps this
    // sum from overflowing.
    size = (size + GRANULE - 1) / GRANULE * GRANULE;
    uint32_t gap = pc::HEAP_START;
    for (const auto& [start, end] : BlockEnds) {
        // The map is in address order, so this measures the gap below each block and takes the
        // first that is large enough.
        if (start - gap >= size) break;
        gap = end;
    }
    if (pc::CONVENTIONAL_MEMORY_END - gap < size) return {};
    BlockEnds[gap] = gap + size;
    return pc::FarPointer::FromLinear(gap);
}

void FreeMem(pc::FarPointer block) { BlockEnds.erase(block.Linear()); }

uint32_t LargestFarBlock() {
    uint32_t largest = 0;
    uint32_t gap = pc::HEAP_START;
    for (const auto& [start, end] : BlockEnds) {
        largest = std::max(largest, start - gap);
        gap = end;
    }
    return std::max(largest, pc::CONVENTIONAL_MEMORY_END - gap);
}

uint32_t HeapTop() { return BlockEnds.empty() ? pc::HEAP_START : BlockEnds.rbegin()->second; }

void ResetHeap() {
    FreeMemory = DEFAULT_FREE_MEMORY;
    BlockEnds.clear();
}

}  // namespace dos
