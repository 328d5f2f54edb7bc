// Showing a picture or an animation on the whole screen.
#pragma once

#include <cstdint>
#include <string>

namespace lintel {

enum class PictureKind { None = 0, Pcx = 1, Gif = 2, Bmp = 3, Iff = 4, Library = 5, Flic = 21, Jpeg = 22 };

// As the recogniser read them from the file's header; 0 where it does not know.
struct PictureFacts {
    PictureKind kind = PictureKind::None;
    int64_t colours = 0;
    int64_t width = 0;
    int64_t height = 0;
};

// False when the display failed, or F6 asked for the file as binary. The caller redraws its screen.
bool DisplayGraphic(const std::string& path, const PictureFacts& picture);
void InitGraphicsUnit();

}  // namespace lintel
