// The command-line switches and the one argument that is not a switch.
#pragma once

#include <string>
#include <vector>

namespace lintel {

inline bool ShowVersionOnly, ShowSwitchHelp, SkipOpeningScreen, EditOnStart, ExitAfterCommandLine;
inline bool NoMouse, NoGraphics, NoSoundBlaster, SvgaEnabled, EmsEnabled;

// A DOS path; once the program runs, only the name of a file in `CurrentPath` to view or edit first.
inline std::string CommandLineTarget;

// Later arguments override earlier ones, and all of them the settings file.
void ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace lintel
