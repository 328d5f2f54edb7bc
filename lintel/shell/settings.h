// LINTEL.DAT: one line of options, twenty lines of user hot keys, and then data that belongs to others.
#pragma once

#include <string>
#include <vector>

#include "platform/pc/video.h"

namespace lintel {

constexpr const char* SettingsFileName = "lintel.dat";

// The program's own directory, with a trailing backslash.
inline std::string HomeDir;
inline pc::CursorShape SavedCursorShape;

// The options that neither the ui nor the directory list owns.
inline bool SkipOpeningOption = false;
inline bool ViewerWideDisplay = false;
inline bool DefaultTo25Lines = false;

// Reads the file and the command line, and chooses the text mode and the colours.
void LoadSettings();
// Does nothing when nothing has changed. The file is never created, and never left half-written.
void SaveSettings();
void SettingsExitProc();

// The lines that follow "$COMPDATA"; none when the file or that line is missing.
std::vector<std::string> ReadCodeTableLines();

}  // namespace lintel
