// The clip-art libraries of Print Shop and PrintMaster: a file of pictures and a file of their names.
// Either of the two may be the one that the user chose.
#pragma once

#include <string>

namespace lintel {

enum class BrowseResult {
    Shown = 0,
    NotALibrary = 1,
    NoPictures = 2,
    NameUnreadable = 3,
    PictureUnreadable = 4
};

// By its name, and by the other file lying beside it.
bool IsImageLibrary(const std::string& path);

// Pages through it in the graphics mode that is set. The key that ended it stays in `KeyCode`.
BrowseResult BrowseImageLibrary(const std::string& path);

struct LibraryDescription {
    std::string kindText;  // to follow "is a"
    std::string countText;
};
LibraryDescription DescribeImageLibrary(const std::string& path);

}  // namespace lintel
