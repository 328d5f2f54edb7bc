#include "platform/dos/memory_blocks.h"

#include <algorithm>
#include <map>

namespace dos {
namespace {

uint32_t ProgramEnd = pc::CONVENTIONAL_MEMORY_END;
std::map<uint32_t, uint32_t> OtherBlockEnds;  // by the linear address of the block's start

uint32_t WholeParagraphs(uint32_t size) { return (size + 15) / 16 * 16; }

}  // namespace

uint32_t ProgramBlockSize() { return ProgramEnd - pc::PROGRAM_START; }

bool ResizeProgramBlock(uint32_t size) {
    const uint32_t end = pc::PROGRAM_START + WholeParagraphs(size);
    if (end > (OtherBlockEnds.empty() ? pc::CONVENTIONAL_MEMORY_END : OtherBlockEnds.begin()->first)) {
        return false;
    }
    if (end < ProgramEnd) {
        std::ranges::fill(pc::MemoryAt(pc::FarPointer::FromLinear(end), ProgramEnd - end), 0);
    }
    ProgramEnd = end;
    return true;
}

pc::FarPointer AllocateBlock(uint32_t size) {
    const uint32_t start = OtherBlockEnds.empty() ? ProgramEnd : OtherBlockEnds.rbegin()->second;
    if (size == 0 || size > pc::CONVENTIONAL_MEMORY_END - start) return {};
    OtherBlockEnds[start] = start + WholeParagraphs(size);
    return pc::FarPointer::FromLinear(start);
}

void FreeBlock(pc::FarPointer block) { OtherBlockEnds.erase(block.Linear()); }

void ResetMemoryBlocks() {
    ProgramEnd = pc::CONVENTIONAL_MEMORY_END;
    OtherBlockEnds.clear();
}

}  // namespace dos
