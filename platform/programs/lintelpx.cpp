/*
 * Shows a GIF file on the PC's display: the graphics mode is set first, then the decoder pulls
 * blocks from the file and hands what it decodes to the painter. If the mode or the decoding
 * fails, Main returns to a text mode.
 */
#include "platform/programs/lintelpx.h"

#include <cstdlib>

#include "platform/graphics/picture_file.h"
#include "platform/graphics/picture_painter.h"

namespace platform {
namespace {

constexpr std::string_view MARKER_TEXT = "The program that shows GIF pictures is built into Lintel.\r\n";

bool ShowGif(const std::string& path, int mode) {
    graphics::PictureFile file(path);
    graphics::PicturePainter painter;
    return pc::SetGraphicsMode(mode) &&
           host::DecodeGif([&](size_t most) { return file.Block(most); }, painter);
}

void Main(const std::vector<std::string>& arguments) {
    // Width and height may be missing and are not read. A mode that is not a number becomes 0.
    if (arguments.size() < 2 || !ShowGif(arguments[0], std::atoi(arguments[1].c_str()))) {
        pc::SetTextMode(pc::GetTextMode());
    }
}

}  // namespace

DataFile Lintelpx() { return {"lintelpx.exe", MARKER_TEXT, DataFile::Kind::Help, Main}; }

}  // namespace platform
