// The expanded-memory driver: pages of 16 KB that belong to handles, and are reached through the page frame.
#pragma once

#include <cstdint>

#include "platform/pc/memory.h"

namespace pc::ems {

constexpr uint8_t DRIVER_VECTOR = 0x67;
// Where the driver's header, in the segment of its vector, holds the name of the device.
constexpr uint16_t DEVICE_NAME_OFFSET = 0x0A;

constexpr uint32_t PAGE_BYTES = 16 * 1024;
constexpr int TOTAL_PAGES = 256;
// The frame shows one page at a time.
constexpr FarPointer PAGE_FRAME{0xE000, 0};

using Handle = uint16_t;

enum class Status : uint8_t {
    Ok = 0,
    InvalidHandle = 0x83,
    MapStillSaved = 0x86,
    TooFewFreePages = 0x88,
    ZeroPages = 0x89,
    InvalidPage = 0x8A,
    MapAlreadySaved = 0x8D,
    NoMapSaved = 0x8E,
};

Status AllocatePages(int count, Handle& handle);
Status ReleaseHandle(Handle handle);
Status MapPage(Handle handle, int page);
Status SavePageMap(Handle handle);
Status RestorePageMap(Handle handle);
int FreePages();

void InstallDriver();

}  // namespace pc::ems
