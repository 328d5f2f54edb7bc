// The BIOS diskette services as the formatter uses them: with retries, and with a parameter table of its own.
#pragma once

#include <string_view>

#include "lintel/shell/formatter/diskette_formats.h"
#include "platform/pc/diskette.h"

namespace lintel {

using pc::DiskStatus;

int DriveNumber(char letter);
pc::DisketteDrive GetDriveType(int drive);

// Tells the BIOS what is to be formatted, and installs the parameter table for it.
bool PrepareDrive(int drive, const DisketteFormat& format);
void RestoreParamTable(int drive);

DiskStatus BiosFormatTrack(pc::Track track, int sectorsPerTrack);
DiskStatus BiosVerifyTrack(pc::Track track, int sectorsPerTrack);
DiskStatus BiosWriteSectors(pc::Track track, int firstSector, std::string_view sectors);

bool IsBadMedia(DiskStatus status);
bool IsNotReady(DiskStatus status);

void InitDisketteBios();

}  // namespace lintel
