// DOS's memory blocks. The running program's comes first, and starts out with all of conventional memory;
// others can be had only above it, once it has shrunk. Sizes are in bytes.
#pragma once

#include <cstdint>

#include "platform/pc/memory.h"

namespace dos {

// The program segment prefix, at the start of the program's block.
constexpr uint32_t PREFIX_SIZE = 0x100;

uint32_t ProgramBlockSize();
// False when another block is in the way. What the program gives up is lost.
bool ResizeProgramBlock(uint32_t size);

// A null pointer when there is no room.
pc::FarPointer AllocateBlock(uint32_t size);
void FreeBlock(pc::FarPointer block);

void ResetMemoryBlocks();

}  // namespace dos
