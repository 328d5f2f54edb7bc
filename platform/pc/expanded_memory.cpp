/*
 * Hands out pages to handles and swaps them through a single page frame in ordinary memory.
 * `Allocations` owns the pages, and `Mapped` says which of them the frame now stands for; while a
 * page is mapped, the frame holds its current bytes and the stored copy may be stale. MapPage and
 * RestorePageMap both change the mapping through Show, which writes the old page back first.
 * InstallDriver forgets all handles.
 */
#include "platform/pc/expanded_memory.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/pc/vectors.h"

namespace pc::ems {
namespace {

// The eight letters of the name fill offsets 0x0A to 0x11 of this segment, so the entry comes
// right behind them.
constexpr FarPointer DRIVER_ENTRY{0x0700, 0x0012};
constexpr std::string_view DEVICE_NAME = "EMMXXXX0";

using Page = std::array<char, PAGE_BYTES>;

// Handle 0 is never given out, so it stands for no page.
struct Mapping {
    Handle handle = 0;
    int page = 0;
};

struct Allocation {
    std::vector<Page> pages;
    std::optional<Mapping> savedMap;
};

std::map<Handle, Allocation> Allocations;
Mapping Mapped;

Allocation* Find(Handle handle) {
    const auto found = Allocations.find(handle);
    return found == Allocations.end() ? nullptr : &found->second;
}

Page* PageOf(Mapping mapping) {
    Allocation* owner = Find(mapping.handle);
    const bool exists = owner && mapping.page >= 0 && mapping.page < std::ssize(owner->pages);
    return exists ? &owner->pages[mapping.page] : nullptr;
}

// The frame is ordinary memory, so a page is copied into it, and out again when another takes its place.
void Show(Mapping mapping) {
    const std::span<char> frame = MemoryAt(PAGE_FRAME, PAGE_BYTES);
    // This has to come before Mapped changes, or what a program wrote into the frame would be
    // lost.
    if (Page* leaving = PageOf(Mapped)) std::ranges::copy(frame, leaving->begin());
    Mapped = mapping;
    // With no page to show, the frame keeps its old bytes.
    if (const Page* entering = PageOf(Mapped)) std::ranges::copy(*entering, frame.begin());
}

}  // namespace

Status AllocatePages(int count, Handle& handle) {
    if (count <= 0) return Status::ZeroPages;
    if (count > FreePages()) return Status::TooFewFreePages;
    // Takes the lowest free number. Each handle owns at least one page, so while a page is free at
    // most 255 are in use, and the search ends by 256.
    handle = 1;
    while (Find(handle)) ++handle;
    Allocations[handle].pages.resize(count);
    return Status::Ok;
}

Status ReleaseHandle(Handle handle) {
    const Allocation* allocation = Find(handle);
    if (!allocation) return Status::InvalidHandle;
    if (allocation->savedMap) return Status::MapStillSaved;
    // The number can be given out again, and the next Show would then copy the frame into a page
    // of the new owner.
    if (Mapped.handle == handle) Mapped = {};
    Allocations.erase(handle);
    return Status::Ok;
}

Status MapPage(Handle handle, int page) {
    if (!Find(handle)) return Status::InvalidHandle;
    if (!PageOf({handle, page})) return Status::InvalidPage;
    Show({handle, page});
    return Status::Ok;
}

Status SavePageMap(Handle handle) {
    Allocation* allocation = Find(handle);
    if (!allocation) return Status::InvalidHandle;
    if (allocation->savedMap) return Status::MapAlreadySaved;
    // Records which page is mapped, not its bytes; that page may belong to another handle.
    allocation->savedMap = Mapped;
    return Status::Ok;
}

Status RestorePageMap(Handle handle) {
    Allocation* allocation = Find(handle);
    if (!allocation) return Status::InvalidHandle;
    if (!allocation->savedMap) return Status::NoMapSaved;
    Show(*allocation->savedMap);
    allocation->savedMap.reset();
    return Status::Ok;
}

int FreePages() {
    int free = TOTAL_PAGES;
    for (const auto& [handle, allocation] : Allocations) free -= static_cast<int>(allocation.pages.size());
    return free;
}

void InstallDriver() {
    Allocations.clear();
    Mapped = {};
    std::ranges::copy(DEVICE_NAME,
                      MemoryAt({DRIVER_ENTRY.segment, DEVICE_NAME_OFFSET}, DEVICE_NAME.size()).begin());
    SetVector(DRIVER_VECTOR, DRIVER_ENTRY);
}

}  // namespace pc::ems
