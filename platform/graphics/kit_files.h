// The graphics kit's picture files: PCX, BMP, JPEG, and FLI and FLC animations.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/picture_painter.h"

namespace graphics {

// As it stands in the file; of a JPEG picture, the frame header.
using KitHeader = std::string;

struct PictureSize {
    int width, height;
};

// Nothing when the file cannot be read or is of another kind.
std::optional<KitHeader> KitPcxHeader(std::string_view path);
std::optional<KitHeader> KitBmpHeader(std::string_view path);
std::optional<KitHeader> KitJpegHeader(std::string_view path);
std::optional<KitHeader> KitFlicHeader(std::string_view path);

PictureSize KitBmpSize(const KitHeader& header);
PictureSize KitJpegSize(const KitHeader& header);
PictureSize KitFlicSize(const KitHeader& header);
// In bits for each pixel.
int KitBmpDepth(const KitHeader& header);

// 0 when the adapter has no mode that suits.
int KitPcxMode(const KitHeader& header);
int KitJpegMode(const KitHeader& header);
int KitFlicMode(const KitHeader& header);

enum KitResult { KIT_SHOWN = 0, KIT_CANNOT_OPEN = 1, KIT_BAD_FORMAT = 2 };

// In the graphics mode that is set. A file that ends too early, or cannot be read on, has a bad format.
KitResult KitShowPcx(std::string_view path, Palette palette);
KitResult KitShowBmp(std::string_view path);
KitResult KitShowJpeg(std::string_view path);
// Plays it once. A key or a mouse button stops it, and is left for the caller.
KitResult KitShowFlic(std::string_view path);

// How much of a file is read at a time; 0 returns to the kit's own size.
void KitImageBuffer(size_t size);
void KitJpegBuffer(size_t size);

}  // namespace graphics
