/*
 * Gives out far memory in blocks that may exceed one segment, and takes them back. GetHugeMem
 * builds a large block from adjoining pieces and records each in HugeBlockTable, linked to the
 * next; FreeHugeMem follows these links from the first piece. Smaller blocks are not in the table,
 * so the size given on release picks the way of freeing.
 */
#include "lintel/viewers/pictures/huge_memory.h"

#include <algorithm>
#include <vector>

#include "platform/dos/heap.h"

namespace lintel {
namespace {

using Pieces = std::vector<FarPointer>;

constexpr size_t MAX_HUGE_PIECES = 30;

struct HugeEntry {
    FarPointer start;
    FarPointer next;  // null for the last piece of a block
};

std::vector<HugeEntry> HugeBlockTable;

int64_t LinearDifference(FarPointer a, FarPointer b) { return int64_t{a.Linear()} - b.Linear(); }

auto FindHugeEntry(FarPointer start) { return std::ranges::find(HugeBlockTable, start, &HugeEntry::start); }

// The heap serves the lowest hole that fits, so the holes that are too small are plugged until a run of
// pieces covers the size. Empty when there is no room for one.
Pieces ProbeContiguousRun(uint32_t size) {
    Pieces run, plugs;
    const auto giveUpRun = [&] {
        plugs.insert(plugs.end(), run.begin(), run.end());
        run.clear();
    };
    while (run.size() * HUGE_PIECE_SIZE < size) {
        const FarPointer piece =
            dos::GetMem(std::min<uint32_t>(size - run.size() * HUGE_PIECE_SIZE, HUGE_PIECE_SIZE));
        if (piece.IsNull()) {
            giveUpRun();
            break;
        }
        if (run.empty() || LinearDifference(piece, run.back()) == HUGE_PIECE_SIZE) {
            run.push_back(piece);
        } else if (LinearDifference(piece, run.back()) < 0) {
            // The short last piece can fall into a hole below the run. Held as a plug, it sends
            // the next request elsewhere.
            plugs.push_back(piece);
        } else {
            // There is a gap after the run. This piece may be a short one, so it goes back and the
            // new run starts with a full-sized request.
            dos::FreeMem(piece);
            giveUpRun();
        }
    }
    std::ranges::for_each(plugs, dos::FreeMem);
    return run;
}

}  // namespace

void GetHugeMem(FarPointer& block, uint32_t size) {
    if (!block.IsNull() || size == 0 || size > dos::MaxAvail() || size > dos::LargestFarBlock()) return;
    if (size < HUGE_PIECE_SIZE) {
        block = dos::GetMem(size);
        return;
    }
    // All blocks share the 30 entries; 200000 bytes take 199999 / 65520 + 1 = 4 of them.
    if (HugeBlockTable.size() + (size - 1) / HUGE_PIECE_SIZE >= MAX_HUGE_PIECES) return;
    const Pieces run = ProbeContiguousRun(size);
    for (size_t i = 0; i < run.size(); ++i) {
        HugeBlockTable.push_back({run[i], i + 1 < run.size() ? run[i + 1] : FarPointer{}});
    }
    if (!run.empty()) block = run.front();
}

void FreeHugeMem(FarPointer& block, uint32_t size) {
    if (size < HUGE_PIECE_SIZE) {
        if (size > 0) dos::FreeMem(block);
        block = {};
    }
    // After a small block the pointer is null and matches no entry. Erasing invalidates `entry`,
    // hence the new search each time.
    for (auto entry = FindHugeEntry(block); entry != HugeBlockTable.end(); entry = FindHugeEntry(block)) {
        dos::FreeMem(block);
        block = entry->next;
        HugeBlockTable.erase(entry);
    }
}

FarPointer OffsetPointer(FarPointer start, int32_t distance) {
    return FarPointer::FromLinear(start.Linear() + distance);
}

// Forgets the pieces without freeing them.
void InitHugeMemUnit() { HugeBlockTable.clear(); }

}  // namespace lintel
