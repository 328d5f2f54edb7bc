// The version, as it follows the program's name.
#pragma once

#include <string>

namespace lintel {

inline std::string VersionText() { return " version 4.11"; }

}  // namespace lintel
