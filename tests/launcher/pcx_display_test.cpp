/*
 * Compares what pcx_show draws with files made by ppmtopcx of netpbm, which must be installed.
 * IndexAt is the common ground: Pcx paints with it, and WrongPixels computes it again for each
 * pixel of the screen. The tests on damaged files change single header bytes or cut the file, then
 * count which part of the pattern still appears.
 */
#include "launcher/pcx_display.h"

#include "platform/pc/graphics.h"
#include "tests/support/test_pc.h"

namespace tests {
namespace {

using host::Rgb;
using Palette = std::vector<Rgb>;

// For (7, 2) and 16 colours this is 2 + 10 + 14 % 7 = 12. Row 0 has runs of three equal pixels,
// while with 16 colours row 1 changes at every pixel, so both long and short runs get encoded.
int IndexAt(int x, int y, size_t colours) { return (x / 3 + y * 5 + x * y % 7) % colours; }

// Colours that every adapter shows exactly; those of the DAC once there are more than 64.
Palette Colours(int count) {
    Palette palette;
    for (int i = 0; i < count; ++i) {
        // The levels are 0, 85, 170 and 255. Colour 1 takes them from 11, binary 001011: red 3,
        // green 2 and blue 0, which is 255, 170, 0. As 11 is odd, the first 64 colours all differ.
        const auto level = [i](int shift) { return static_cast<uint8_t>((i * 11 >> shift & 3) * 85); };
        // From 64 on the levels repeat, and the blue part is changed by 4, 8 or 12 to tell the
        // colours apart. These steps survive in the six bits that the DAC keeps.
        palette.push_back({level(0), level(2), static_cast<uint8_t>(level(4) ^ i / 64 * 4)});
    }
    return palette;
}

class PcxDisplayTest : public PcTest {
protected:
    // A picture by netpbm in which each pixel has the value of IndexAt.
    std::string Pcx(int width, int height, const Palette& palette, const std::string& options = "") {
        const auto ppm = [&](int across, int down, const auto& index) {
            std::string text = "P6 " + std::to_string(across) + ' ' + std::to_string(down) + " 255\n";
            for (int i = 0; i < across * down; ++i) {
                const auto [red, green, blue] = palette[index(i)];
                for (const uint8_t part : {red, green, blue}) text += static_cast<char>(part);
            }
            return text;
        };
        pc.Write("picture",
                 ppm(width, height, [&](int i) { return IndexAt(i % width, i / width, palette.size()); }));
        // A picture one pixel high that lists the colours in order, so that the indexes in the
        // file are those of IndexAt.
        pc.Write("palette", ppm(palette.size(), 1, [](int i) { return i; }));
        return Shell("cd '" + pc.Host("").native() + "' && ppmtopcx -quiet -palette palette " + options +
                     " picture");
    }

    bool Show(const std::string& file, int mode, int page = 0, const char* adapter = "vga") {
        pc.Write("C:\\A.PCX", file);
        pc.launch.environment["PC_ADAPTER"] = adapter;
        bool shown = false;
        pc.RunProgram({"show", [&] {
                           // A failed assertion leaves only this lambda, and `shown` then stays
                           // false.
                           ASSERT_TRUE(pc::SetGraphicsMode(mode));
                           shown = launcher::pcx_show("A.PCX", mode, page);
                       }});
        return shown;
    }

    // The picture lies in the top left corner, and all the rest has the value 0.
    int WrongPixels(int width, int height, const Palette& palette) const {
        // This needs a graphics mode to be showing, because without a picture there is nothing to
        // dereference.
        const host::Picture& screen = *pc.Screen().picture;
        int wrong = 0;
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x) {
                // The palette's size goes into the pattern, so the expected palette must have as
                // many colours as the one in the file. With a width and height of 0 the whole
                // screen has to be colour 0.
                wrong +=
                    screen.At(x, y) != palette[x < width && y < height ? IndexAt(x, y, palette.size()) : 0];
            }
        }
        return wrong;
    }
};

TEST_F(PcxDisplayTest, EveryModeShowsASmallPictureWholeAndALargeOneCut) {
    const Palette mono = {{0, 0, 0}, {255, 255, 255}};
    // On a CGA these choose a blue background and bright green, red and yellow.
    const Palette cgaHeader = {{0x10, 0, 0}, {0x20, 0, 0}, {2, 2, 2}, {3, 3, 3}};
    const Palette cga = {{0, 0, 170}, {85, 255, 85}, {255, 85, 85}, {255, 255, 85}};
    const struct {
        const char* adapter;
        int mode;
        const char* options;
        // The colours given to ppmtopcx and those expected on the screen. They differ where the
        // adapter cannot show the file's own colours.
        Palette inFile, onScreen;
    } cases[] = {
        {"cga", 4, "-packed", cgaHeader, cga},
        {"cga", 5, "-packed", cgaHeader, cga},
        {"cga", 6, "", {{0xF0, 0, 0}, {1, 1, 1}}, mono},
        {"ega", 13, "", Colours(16), Colours(16)},
        {"ega", 14, "", Colours(16), Colours(16)},
        {"ega", 15, "", mono, mono},
        {"ega", 16, "", Colours(16), Colours(16)},
        {"mcga", 17, "", Colours(2), Colours(2)},
        {"vga", 18, "-xpos 7 -ypos 10", Colours(16), Colours(16)},
        {"vga", 19, "", Colours(256), Colours(256)},
        {"mono", 255, "", Colours(2), mono},
    };
    for (const auto& [adapter, mode, options, inFile, onScreen] : cases) {
        // A width of 101 ends in the middle of a byte in the modes with eight pixels to a byte,
        // and 723 by 490 is larger than the 640 by 480 of mode 18 in both directions.
        for (const auto& [width, height] : {std::pair{101, 50}, {723, 490}}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", width " + std::to_string(width));
            EXPECT_TRUE(Show(Pcx(width, height, inFile, options), mode, 0, adapter));
            EXPECT_EQ(WrongPixels(width, height, onScreen), 0);
        }
    }
}

TEST_F(PcxDisplayTest, TheHeaderDecidesHowMuchOfEachLineIsDrawn) {
    std::string file = Pcx(64, 20, Colours(16));
    // Byte 8 is the low byte of the last column, which counts from 0, so 59 makes the picture 60
    // wide.
    file[8] = 59;  // the last four pixels are padding
    EXPECT_TRUE(Show(file, 18));
    EXPECT_EQ(WrongPixels(60, 20, Colours(16)), 0);

    // As the high byte this makes the last column 0x7F3B, or 32571, but only the 64 pixels that a
    // line holds may be drawn.
    file[9] = 0x7F;  // far wider than its lines
    EXPECT_TRUE(Show(file, 18));
    EXPECT_EQ(WrongPixels(64, 20, Colours(16)), 0);
}

TEST_F(PcxDisplayTest, PagesCountOnlyWhereTheModeHasThem) {
    const std::string file = Pcx(64, 20, Colours(16));
    // Mode 18 has a single page, so asking for page 1 still draws on the one that is shown.
    EXPECT_TRUE(Show(file, 18, 1));
    EXPECT_EQ(WrongPixels(64, 20, Colours(16)), 0);
    // In mode 16 the call succeeds for both pages, but the page on the screen must stay empty.
    for (const int page : {1, 9}) {
        EXPECT_TRUE(Show(file, 16, page));
        EXPECT_EQ(WrongPixels(0, 0, Colours(16)), 0);
    }
}

TEST_F(PcxDisplayTest, VersionThreeLeavesThePaletteAlone) {
    std::string file = Pcx(8, 1, Colours(16));
    // Byte 1 is the version, and 3 stands for a file without a palette.
    file[1] = 3;
    EXPECT_TRUE(Show(file, 18));
    // The pixel has index 3 / 3 = 1, which is blue in the default palette; the file's own colour 1
    // would be 255, 170, 0.
    EXPECT_EQ(pc.Screen().picture->At(3, 0), (Rgb{0, 0, 170}));
}

TEST_F(PcxDisplayTest, ABadFileFailsAndOnlyItsCompleteRowsAreDrawn) {
    const std::string good = Pcx(64, 20, Colours(16));
    // This patches a copy, so `good` stays intact for each case.
    const auto changed = [&](int at, const std::string& bytes) {
        return std::string(good).replace(at, bytes.size(), bytes);
    };
    // In order: a wrong signature, a wrong encoding, a first row of 120 below the last one, no
    // planes, far too many planes and bytes in a line, a line length of 0, and a header one byte
    // short of 128. {0} is a string of one zero byte, where "\0" would be an empty one.
    for (const std::string& file : {changed(0, "x"), changed(2, "x"), changed(6, "x"), changed(65, {0}),
                                    changed(65, "\xFF\xFF\xFF"), changed(66, {0}), good.substr(0, 127)}) {
        EXPECT_FALSE(Show(file, 18));
        EXPECT_EQ(WrongPixels(0, 0, Colours(16)), 0);
    }
    // Show asserts that mode 25 can be set, so it is pcx_show that refuses it.
    EXPECT_FALSE(Show(good, 25));

    // The missing byte belongs to the last row, so 19 of the 20 are complete.
    EXPECT_FALSE(Show(good.substr(0, good.size() - 1), 18));
    EXPECT_EQ(WrongPixels(64, 19, Colours(16)), 0);

    // Runs that are longer than a line, in more planes than there are.
    EXPECT_TRUE(Show(changed(65, "\x09").substr(0, 128) + std::string(80, '\xFF'), 18));
    // Each pair of 0xFF bytes is a run of 63 bytes with all bits set, and the 40 pairs give 2520,
    // more than the 9 * 8 * 20 = 1440 that the header asks for. Four planes of ones make colour
    // 15; the other five must not disturb it.
    EXPECT_EQ(pc.Screen().picture->At(63, 19), Colours(16)[15]);
    // The runs go on past the end of the line, but nothing may be drawn to the right of its 64
    // pixels.
    EXPECT_EQ(pc.Screen().picture->At(64, 19), Colours(16)[0]);
}

}  // namespace
}  // namespace tests
