// The label and free space of one drive each, kept so that redrawing the panel does not touch the disk.
#pragma once

#include <cstdint>
#include <string>

namespace lintel {

const std::string& ReadVolumeLabel(char drive);
// -1 for a drive that cannot be read.
int64_t FreeSpaceOf(char drive);

// To be called by whatever changes files on a drive.
void DropFreeSpaceOf(char drive);
void DropPanelCaches();

}  // namespace lintel
