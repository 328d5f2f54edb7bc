// The four formats that Lintel can give a diskette.
#pragma once

#include <string_view>

#include "platform/dos/fat_records.h"

namespace lintel {

struct DisketteFormat : dos::FatLayout {
    std::string_view name;

    constexpr int LastCylinder() const { return totalSectors / (heads * sectorsPerTrack) - 1; }
};

// ABh and ACh are the glyphs for a half and a quarter.
inline constexpr DisketteFormat FORMAT_1440K{dos::LAYOUT_1440K, "High Density 3\xAB\" Disk (1.44 MB)"};
inline constexpr DisketteFormat FORMAT_720K{dos::LAYOUT_720K, "Low Density 3\xAB\" Disk (720K)"};
inline constexpr DisketteFormat FORMAT_1200K{dos::LAYOUT_1200K, "High Density 5\xAC\" Disk (1.2 MB)"};
inline constexpr DisketteFormat FORMAT_360K{dos::LAYOUT_360K, "Low Density 5\xAC\" Disk (360K)"};

}  // namespace lintel
