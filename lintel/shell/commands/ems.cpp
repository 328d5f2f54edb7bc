#include "lintel/shell/commands/ems.h"

#include <algorithm>
#include <string_view>

#include "platform/pc/vectors.h"

namespace lintel {

namespace ems = pc::ems;

void DetectEms() {
    constexpr std::string_view DRIVER_NAME = "EMMXXXX0";
    const pc::FarPointer name{pc::GetVector(ems::DRIVER_VECTOR).segment, ems::DEVICE_NAME_OFFSET};
    EmsPresent = std::ranges::equal(pc::MemoryAt(name, DRIVER_NAME.size()), DRIVER_NAME);
    if (EmsPresent) EmsStatus = ems::Status::Ok;
}

ems::Handle EmsAllocatePages(int pages) {
    ems::Handle handle = 0;
    EmsStatus = ems::AllocatePages(pages, handle);
    return handle;
}

void EmsReleaseHandle(ems::Handle handle) { EmsStatus = ems::ReleaseHandle(handle); }

void EmsSavePageMap(ems::Handle handle) { EmsStatus = ems::SavePageMap(handle); }

void EmsRestorePageMap(ems::Handle handle) { EmsStatus = ems::RestorePageMap(handle); }

void InitEmsUnit() { EmsPresent = false; }

}  // namespace lintel
