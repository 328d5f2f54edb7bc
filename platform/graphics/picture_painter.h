// Puts a decoded picture into whatever graphics mode is set: centred, shrunk if it is larger than the
// screen, and in its own colours if the mode can take them, or else dithered with those it has.
#pragma once

#include <vector>

#include "platform/dos/byte_reader.h"

#include "platform/host/picture_decoders.h"
#include "platform/pc/graphics.h"

namespace graphics {

using pc::Rgb;

enum class Palette { Load, Keep };

// Colours of three bytes each: red, green and blue.
std::vector<Rgb> ColoursOf(std::string_view bytes);

class PicturePainter final : public host::PictureSink {
public:
    explicit PicturePainter(Palette use = Palette::Load) : use_(use) {}
    PicturePainter(const PicturePainter&) = delete;
    PicturePainter& operator=(const PicturePainter&) = delete;
    // Rows of a shrunk picture that got only some of their lines, as from a cut file, are drawn now.
    ~PicturePainter() override;

    // Refuses an empty picture and an absurdly large one.
    bool Begin(int width, int height, std::span<const Rgb> palette) override;
    void PutRow(int y, std::string_view pixels) override;
    void KeepUp() override;

private:
    // What the pixels of a shrunk picture add up to in one shown pixel.
    struct Sum {
        uint32_t red = 0, green = 0, blue = 0, count = 0;
    };

    Rgb ColourAt(const dos::ByteReader& row, int x) const;
    void AddRow(int shownY, const dos::ByteReader& row);
    void DrawSums(int shownY);
    void ChooseColours(const pc::GraphicsMode& mode);
    uint32_t ValueOf(Rgb colour, int x, int y);

    Palette use_;
    int width_ = 0, height_ = 0;
    int left_ = 0, top_ = 0, shownWidth_ = 0, shownHeight_ = 0;
    bool shrunk_ = false;
    std::vector<int> shownXOf_;  // by the column in the picture
    std::vector<Sum> sums_;      // row by row, each as wide as shown
    std::vector<int> rowsLeft_;  // by the shown row: the lines that it still waits for
    std::vector<Rgb> palette_;
    bool paletteLoaded_ = false;
    int keepUpCalls_ = 0;
    int ditherStep_ = 0;        // about the distance between the screen's colours; 0 in direct colour
    std::vector<int> nearest_;  // by the top five bits of red, green and blue; -1 until it is needed
};

}  // namespace graphics
