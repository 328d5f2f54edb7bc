// Picking a directory from the drawn tree of a drive.
#pragma once

#include <string>

namespace lintel {

// A full path that ends in a backslash, or nothing when the user gave up. The caller redraws its screen.
std::string BrowseDirectoryTree();

}  // namespace lintel
