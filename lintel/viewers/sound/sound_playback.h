// The recogniser for VOC and WAV files: it describes them, and plays those in 8-bit mono.
#pragma once

#include <string>

namespace lintel {

// False when the file is no sound, or the user would rather see its raw bytes.
bool PlaySoundFile(const std::string& path, bool describeOnly);

void InitSoundUnit();

}  // namespace lintel
