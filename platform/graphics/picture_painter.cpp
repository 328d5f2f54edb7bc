/*
 * Draws a picture in the middle of the screen, shrunk if it is too large, in the best colours that
 * the mode offers. Begin works out the size and the colours and has to succeed before PutRow is
 * called. PutRow draws a line at once, or adds it to the sums of a shrunk row, which DrawSums puts
 * on the screen when it is complete. ValueOf turns a colour into a pixel value, except where the
 * picture's own palette is loaded and its indices serve as they are.
 */
#include "platform/graphics/picture_painter.h"

#include <algorithm>

#include "platform/pc/machine.h"

namespace graphics {
namespace {

constexpr int LONGEST_EDGE = 20000;
constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb WHITE{255, 255, 255};
constexpr int CUBE_STEP = 51;
constexpr int TEXT_COLOUR_STEP = 85;
// Each row and each column holds one threshold from every quarter, so that a line one pixel wide keeps some
// dots at any shade.
constexpr int DITHER_ORDER[4][4] = {{0, 9, 13, 4}, {12, 5, 1, 8}, {7, 14, 10, 3}, {11, 2, 6, 15}};

// As the eye weighs red, green and blue.
int Distance(Rgb a, Rgb b) {
    const auto square = [](int value) { return value * value; };
    // Squares stay comparable without a root, and the largest sum, 10 x 255 x 255, is far within
    // an int.
    return 3 * square(a.red - b.red) + 6 * square(a.green - b.green) + square(a.blue - b.blue);
}

std::vector<Rgb> ColourCube() {
    std::vector<Rgb> cube;
    const auto level = [](int steps) { return static_cast<uint8_t>(steps % 6 * CUBE_STEP); };
    // The entry is 36 x red + 6 x green + blue in steps of 0 to 5: entry 43 is one step of each,
    // or 51, 51, 51.
    for (int i = 0; i < 6 * 6 * 6; ++i) cube.push_back({level(i / 36), level(i / 6), level(i)});
    return cube;
}

void LoadPalette(std::vector<Rgb> colours) {
    if (pc::HasDac()) {
        for (Rgb& colour : colours) {
            // The DAC takes levels of 0 to 63, so 255 becomes 63. The colours are a copy, which
            // leaves the caller's palette at full range.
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
    // One or two bytes left over at the end make no colour.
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
    // Keeps the proportions and never enlarges: 640 x 480 in a mode of 320 x 200 becomes 266 x
    // 200. Very narrow or flat pictures keep at least one pixel.
    shownWidth_ = std::max(std::min({width, mode->width, width * mode->height / height}), 1);
    shownHeight_ = std::max(std::min({height, mode->height, height * mode->width / width}), 1);
    left_ = (mode->width - shownWidth_) / 2;
    top_ = (mode->height - shownHeight_) / 2;
    shrunk_ = shownWidth_ < width || shownHeight_ < height;
    if (shrunk_) {
        shownXOf_.resize(width);
        for (int x = 0; x < width; ++x) shownXOf_[x] = static_cast<int>(int64_t{x} * shownWidth_ / width);
        sums_.assign(static_cast<size_t>(shownWidth_) * shownHeight_, {});
        rowsLeft_.assign(shownHeight_, 0);
        for (int y = 0; y < height; ++y) ++rowsLeft_[int64_t{y} * shownHeight_ / height];
    }
    palette_.assign(palette.begin(), palette.end());
    // Comes last, because the choice depends on the palette and on whether the picture is shrunk.
    ChooseColours(*mode);
    return true;
}

PicturePainter::~PicturePainter() {
    for (int shownY = 0; shrunk_ && shownY < shownHeight_; ++shownY) {
        // Draws the rows that got some of their lines but not all, as when a file ends early. The
        // first column can speak for the row, since AddRow adds to all columns.
        if (rowsLeft_[shownY] > 0 && sums_[static_cast<size_t>(shownY) * shownWidth_].count > 0)
            DrawSums(shownY);
    }
}

void PicturePainter::PutRow(int y, std::string_view pixels) {
    pc::Poll();
    if (y < 0 || y >= height_) return;
    const int shownY = static_cast<int>(int64_t{y} * shownHeight_ / height_);
    const dos::ByteReader row(pixels);
    if (shrunk_) return AddRow(shownY, row);
    for (int x = 0; x < width_; ++x) {
        const uint32_t value = paletteLoaded_ ? row.Byte(x) : ValueOf(ColourAt(row, x), x, shownY);
        pc::PutPixel(left_ + x, top_ + shownY, value);
    }
}

// A decoder calls this for every row of blocks in every pass over the picture.
void PicturePainter::KeepUp() {
    constexpr int CALLS_PER_POLL = 64;
    // Polls on every 64th call.
    if (++keepUpCalls_ % CALLS_PER_POLL == 0) pc::Poll();
}

Rgb PicturePainter::ColourAt(const dos::ByteReader& row, int x) const {
    // No palette means three bytes for each pixel; otherwise an index beyond the palette is black.
    if (palette_.empty()) return {row.Byte(3 * x), row.Byte(3 * x + 1), row.Byte(3 * x + 2)};
    const uint8_t value = row.Byte(x);
    return value < palette_.size() ? palette_[value] : BLACK;
}

// A shrunk picture shows in each pixel the mean of those it stands for, so thin lines and fine patterns keep
// their weight. A shown row is drawn once all its lines are in: they may come in any order.
void PicturePainter::AddRow(int shownY, const dos::ByteReader& row) {
    Sum* const sums = &sums_[static_cast<size_t>(shownY) * shownWidth_];
    if (palette_.empty()) {
        for (int x = 0, at = 0; x < width_; ++x, at += 3) {
            Sum& sum = sums[shownXOf_[x]];
            sum.red += row.Byte(at);
            sum.green += row.Byte(at + 1);
            sum.blue += row.Byte(at + 2);
            ++sum.count;
        }
    } else {
        for (int x = 0; x < width_; ++x) {
            const Rgb colour = ColourAt(row, x);
            Sum& sum = sums[shownXOf_[x]];
            sum.red += colour.red;
            sum.green += colour.green;
            sum.blue += colour.blue;
            ++sum.count;
        }
    }
    // Each line has to come exactly once: a repeated one would complete the row too soon, with
    // another still missing.
    if (--rowsLeft_[shownY] == 0) DrawSums(shownY);
}

void PicturePainter::DrawSums(int shownY) {
    const Sum* const sums = &sums_[static_cast<size_t>(shownY) * shownWidth_];
    for (int shownX = 0; shownX < shownWidth_; ++shownX) {
        const Sum& sum = sums[shownX];
        const uint32_t count = std::max<uint32_t>(sum.count, 1);
        const auto mean = [count](uint32_t total) {
            // Rounds to the nearest: a total of 5 over 2 pixels gives 3.
            return static_cast<uint8_t>((total + count / 2) / count);
        };
        const Rgb colour{mean(sum.red), mean(sum.green), mean(sum.blue)};
        pc::PutPixel(left_ + shownX, top_ + shownY, ValueOf(colour, shownX, shownY));
    }
}

void PicturePainter::ChooseColours(const pc::GraphicsMode& mode) {
    // A mode without a palette has no room, which is how direct colour is recognised below.
    const size_t room = pc::ShownPalette().size();
    const bool adjustable = use_ == Palette::Load && (pc::HasDac() || mode.planar);
    // The mean of two colours of a shrunk picture is seldom one of its own.
    paletteLoaded_ = adjustable && !shrunk_ && !palette_.empty() && palette_.size() <= room;
    // Neither the dither step nor the table is needed then, as PutRow does not call ValueOf.
    if (paletteLoaded_) return LoadPalette(palette_);

    if (palette_.size() == 2 && room > 0) {
        // Two colours stay apart, however much alike they are.
        const bool darkFirst = Distance(palette_[0], BLACK) <= Distance(palette_[1], BLACK);
        // The darker one becomes black and the other white; if they are equally dark, the first is
        // black.
        palette_ = {darkFirst ? BLACK : WHITE, darkFirst ? WHITE : BLACK};
    }
    const bool cube = adjustable && mode.bitsPerPixel == 8;
    if (cube) LoadPalette(ColourCube());
    // Roughly the gap between neighbouring levels of the colours on the screen, which the dither
    // has to bridge; 0 stands for direct colour.
    ditherStep_ = room == 0 ? 0 : cube ? CUBE_STEP : room >= 16 ? TEXT_COLOUR_STEP : 255;
    // Emptied for each picture, since the answers depend on the colours now on the screen.
    nearest_.assign(1 << 15, -1);
}

uint32_t PicturePainter::ValueOf(Rgb colour, int x, int y) {
    if (ditherStep_ == 0) return colour.red << 16 | colour.green << 8 | colour.blue;
    // Runs evenly from -15 to 15 thirty-sixths of the step, so up to 21 either way for the cube
    // and 106 for the fewest colours. The pattern repeats every 4 pixels.
    const int offset = (2 * DITHER_ORDER[y % 4][x % 4] - 15) * ditherStep_ / 36;
    const auto moved = [offset](int level) {
        return static_cast<uint8_t>(std::clamp(level + offset, 0, 255));
    };
    const Rgb wanted{moved(colour.red), moved(colour.green), moved(colour.blue)};
    // Five bits of each component form the index, so pure red is entry 31744. The first colour to
    // arrive in an entry settles the answer for all that share it, which saves searching the
    // palette for every pixel.
    int& nearest = nearest_[wanted.red / 8 << 10 | wanted.green / 8 << 5 | wanted.blue / 8];
    if (nearest < 0) {
        const std::span<const Rgb> shown = pc::ShownPalette();
        const auto distance = [wanted](Rgb candidate) { return Distance(candidate, wanted); };
        nearest = static_cast<int>(std::ranges::min_element(shown, {}, distance) - shown.begin());
    }
    return nearest;
}

}  // namespace graphics
