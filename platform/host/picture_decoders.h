// JPEG and GIF pictures, decoded by libjpeg-turbo and giflib. Neither library gets to print anything.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "platform/host/picture.h"

namespace host {

// Where a decoder delivers a picture.
class PictureSink {
public:
    virtual ~PictureSink() = default;
    // False refuses the picture.
    virtual bool Begin(int width, int height, std::span<const Rgb> palette) = 0;
    // One index for each pixel; without a palette, its red, green and blue. Rows may come in any order.
    virtual void PutRow(int y, std::string_view pixels) = 0;
    // Called now and then while a picture is decoded. It may end the program by throwing.
    virtual void KeepUp() {}
};

// Gives the next bytes of a file, at most as many as asked for, and none at its end.
using ByteSource = std::function<std::string_view(size_t most)>;

// A picture several times the size that is wanted may come at a half, a quarter or an eighth.
bool DecodeJpeg(const ByteSource& source, int wantedWidth, int wantedHeight, PictureSink& sink);
// The first image of the file.
bool DecodeGif(const ByteSource& source, PictureSink& sink);

}  // namespace host
