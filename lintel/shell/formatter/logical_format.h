// The logical half of formatting: the boot sector, the FATs with the bad clusters, and the root directory.
#pragma once

#include <string>
#include <string_view>

#include "lintel/shell/formatter/diskette_formats.h"

namespace lintel {

void MarkBadTrack(dos::FatTable& fat, const DisketteFormat& format, pc::Track track);
// An empty `label` is none.
bool WriteSystemArea(int drive, const DisketteFormat& format, const dos::FatTable& fat,
                     const std::string& label);

// Notes the time that every label written during this run will carry.
void InitTimeStampUnit();

}  // namespace lintel
