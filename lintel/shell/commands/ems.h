// Expanded memory, which serves only to hold the swap image. Every call leaves its outcome in `EmsStatus`.
#pragma once

#include "platform/pc/expanded_memory.h"

namespace lintel {

inline bool EmsPresent = false;
inline pc::ems::Status EmsStatus = pc::ems::Status::Ok;

void DetectEms();
pc::ems::Handle EmsAllocatePages(int pages);
void EmsReleaseHandle(pc::ems::Handle handle);
void EmsSavePageMap(pc::ems::Handle handle);
void EmsRestorePageMap(pc::ems::Handle handle);

void InitEmsUnit();

}  // namespace lintel
