#include "platform/graphics/picture_painter.h"

#include <algorithm>

#include "platform/dos/byte_reader.h"
#include "platform/pc/machine.h"

namespace graphics {
namespace {

constexpr int LONGEST_EDGE = 20000;
constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb WHITE{255, 255, 255};
constexpr int CUBE_STEP = 51;
constexpr int TEXT_COLOUR_STEP = 85;
constexpr int DITHER_ORDER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// As the eye weighs red, green and blue.
int Distance(Rgb a, Rgb b) {
    const auto square = [](int value) { return value * value; };
    return 3 * square(a.red - b.red) + 6 * square(a.green - b.green) + square(a.blue - b.blue);
}

std::vector<Rgb> ColourCube() {
    std::vector<Rgb> cube;
    const auto level = [](int steps) { return static_cast<uint8_t>(steps % 6 * CUBE_STEP); };
    for (int i = 0; i < 6 * 6 * 6; ++i) cube.push_back({level(i / 36), level(i / 6), level(i)});
    return cube;
}

void LoadPalette(std::vector<Rgb> colours) {
    if (pc::HasDac()) {
        for (Rgb& colour : colours) {
            for (uint8_t* level : {&colour.red, &colour.green, &colour.blue}) *level /= 4;
        }
        return pc::SetDacColours(colours);
    }
    pc::SetEgaColours(colours);
}

}  // namespace

std::vector<Rgb> ColoursOf(std::string_view bytes) {
    const dos::ByteReader reader(bytes);
    std::vector<Rgb> colours;
    for (int at = 0; reader.Holds(at, 3); at += 3) {
        colours.push_back({reader.Byte(at), reader.Byte(at + 1), reader.Byte(at + 2)});
    }
    return colours;
}

bool PicturePainter::Begin(int width, int height, std::span<const Rgb> palette) {
    const pc::GraphicsMode* mode = pc::CurrentGraphicsMode();
    if (!mode || std::min(width, height) < 1 || std::max(width, height) > LONGEST_EDGE) return false;
    width_ = width;
    height_ = height;
    shownWidth_ = std::max(std::min({width, mode->width, width * mode->height / height}), 1);
    shownHeight_ = std::max(std::min({height, mode->height, height * mode->width / width}), 1);
    left_ = (mode->width - shownWidth_) / 2;
    top_ = (mode->height - shownHeight_) / 2;
    palette_.assign(palette.begin(), palette.end());
    ChooseColours(*mode);
    return true;
}

void PicturePainter::PutRow(int y, std::string_view pixels) {
    pc::Poll();
    const int shownY = y * shownHeight_ / height_;
    if (y > 0 && shownY == (y - 1) * shownHeight_ / height_) return;
    const dos::ByteReader row(pixels);
    for (int shownX = 0; shownX < shownWidth_; ++shownX) {
        const int x = shownX * width_ / shownWidth_;
        uint32_t value = row.Byte(x);
        if (palette_.empty()) {
            value = ValueOf({row.Byte(3 * x), row.Byte(3 * x + 1), row.Byte(3 * x + 2)}, shownX, shownY);
        } else if (!paletteLoaded_) {
            value = ValueOf(value < palette_.size() ? palette_[value] : BLACK, shownX, shownY);
        }
        pc::PutPixel(left_ + shownX, top_ + shownY, value);
    }
}

void PicturePainter::ChooseColours(const pc::GraphicsMode& mode) {
    const size_t room = pc::ShownPalette().size();
    const bool adjustable = use_ == Palette::Load && (pc::HasDac() || mode.planar);
    paletteLoaded_ = adjustable && !palette_.empty() && palette_.size() <= room;
    if (paletteLoaded_) return LoadPalette(palette_);

    if (palette_.size() == 2 && room > 0) {
        // Two colours stay apart, however much alike they are.
        const bool darkFirst = Distance(palette_[0], BLACK) <= Distance(palette_[1], BLACK);
        palette_ = {darkFirst ? BLACK : WHITE, darkFirst ? WHITE : BLACK};
    }
    const bool cube = adjustable && mode.bitsPerPixel == 8;
    if (cube) LoadPalette(ColourCube());
    ditherStep_ = room == 0 ? 0 : cube ? CUBE_STEP : room >= 16 ? TEXT_COLOUR_STEP : 255;
    nearest_.assign(1 << 15, -1);
}

uint32_t PicturePainter::ValueOf(Rgb colour, int x, int y) {
    if (ditherStep_ == 0) return colour.red << 16 | colour.green << 8 | colour.blue;
    const int offset = (2 * DITHER_ORDER[y % 4][x % 4] - 15) * ditherStep_ / 36;
    const auto moved = [offset](int level) {
        return static_cast<uint8_t>(std::clamp(level + offset, 0, 255));
    };
    const Rgb wanted{moved(colour.red), moved(colour.green), moved(colour.blue)};
    int& nearest = nearest_[wanted.red / 8 << 10 | wanted.green / 8 << 5 | wanted.blue / 8];
    if (nearest < 0) {
        const std::span<const Rgb> shown = pc::ShownPalette();
        const auto distance = [wanted](Rgb candidate) { return Distance(candidate, wanted); };
        nearest = static_cast<int>(std::ranges::min_element(shown, {}, distance) - shown.begin());
    }
    return nearest;
}

}  // namespace graphics
