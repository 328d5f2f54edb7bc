/*
 * Picks the number of the graphics mode in which a picture goes on the screen. ChooseDisplayMode
 * takes a first wish from the file's header or the picture's size, tests it against the adapter,
 * and then corrects it by the number of colours, a fallback and the limits of single formats.
 * Between these steps 0 means that no mode has been found yet, so their order matters.
 * BmpDisplayMode supplies the wish for bitmaps from fixed limits of size and depth.
 */
#include "lintel/viewers/pictures/display_mode.h"

#include <algorithm>

#include "platform/graphics/kit_files.h"
#include "platform/graphics/kit_modes.h"

namespace lintel {
namespace {

using namespace graphics;
using enum PictureKind;

constexpr int MODE_320_240_256 = 22;
constexpr int MODE_640_480_256 = 25;
constexpr int MODE_1024_768_256 = 27;
constexpr int MODE_1280_1024_256 = 31;
constexpr int FIRST_DIRECT_MODE = 32;
// Video memory needed by modes 32 to 37, in that order: mode 34 needs 768 KB.
constexpr int DIRECT_MODE_KILOBYTES[] = {128, 512, 768, 1024, 1536, 2048};

// The first rule that holds gives the mode.
struct BmpRule {
    bool holds;
    int mode;
};

// Several rules may hold at once, so the lists run from the largest size down.
int FirstMode(std::initializer_list<BmpRule> rules, int otherwise) {
    const auto rule = std::ranges::find_if(rules, &BmpRule::holds);
    return rule == rules.end() ? otherwise : rule->mode;
}

// `otherwise` is returned without being tested.
int FirstAvailable(std::initializer_list<int> modes, int otherwise) {
    const auto mode = std::ranges::find_if(modes, KitTestMode);
    return mode == modes.end() ? otherwise : *mode;
}

int PcxDisplayMode(const KitHeader& header, const PictureFacts& picture) {
    const int mode = KitPcxMode(header);
    const bool isCgaScreen = picture.width == 640 && picture.height == 200;
    // The CGA mode is kept for pictures of exactly 640 x 200; others move to the VGA mode if the
    // adapter has it.
    return mode == pc::MODE_CGA_640 && !isCgaScreen ? FirstAvailable({pc::MODE_VGA_MONO}, mode) : mode;
}

int ModeForFile(const std::string& path, const PictureFacts& picture) {
    const auto modeOf = [](const std::optional<KitHeader>& header, auto ask) {
        // An unreadable header gives 0, which leaves the choice to the later steps of
        // ChooseDisplayMode.
        return header ? ask(*header) : 0;
    };
    switch (picture.kind) {
        case Flic: return modeOf(KitFlicHeader(path), KitFlicMode);
        case Jpeg: return modeOf(KitJpegHeader(path), KitJpegMode);
        case Bmp: return modeOf(KitBmpHeader(path), BmpDisplayMode);
        case Pcx:
            return modeOf(KitPcxHeader(path),
                          [&](const KitHeader& header) { return PcxDisplayMode(header, picture); });
        default:
            // A size of 0 x 0, where the recogniser knew none, also asks for 640 x 480.
            if (picture.width < 640 && picture.height < 480) return KitBestMode(640, 480);
            return KitBestMode(static_cast<uint16_t>(picture.width), static_cast<uint16_t>(picture.height));
    }
}

// `mode` or, of the direct-colour modes, the first from there on that the adapter has the memory for; else 0.
int UsableMode(int mode) {
    if (mode < FIRST_DIRECT_MODE) return KitTestMode(mode) ? mode : 0;
    // `index` and `mode` advance together. With 1024 KB, mode 35 will do if the kit accepts it,
    // while mode 36 needs 1536 KB and ends in 0.
    for (int index = mode - FIRST_DIRECT_MODE; index < std::ssize(DIRECT_MODE_KILOBYTES); ++index, ++mode) {
        if (KitTestMode(mode) && KitVideoMemory() >= DIRECT_MODE_KILOBYTES[index]) return mode;
    }
    return 0;
}

// Modes 28 to 30 are left out, as bitmaps of 4 bits use them. Direct-colour modes and 0 fail as
// well.
bool Has256Colours(int mode) {
    return (mode >= pc::MODE_VGA_320_256 && mode <= MODE_1024_768_256) || mode == MODE_1280_1024_256;
}

int FallbackMode(const PictureFacts& picture) {
    const int automatic = KitAutoMode();
    if (picture.kind != Pcx) return automatic;
    // An unknown number of colours, 0, lands here too.
    if (picture.colours <= 2) return FirstAvailable({pc::MODE_VGA_MONO, pc::MODE_CGA_640}, automatic);
    if (picture.colours <= 4) return pc::MODE_CGA_320;
    if (picture.colours <= 16) return FirstAvailable({pc::MODE_VGA_640, pc::MODE_EGA_640_350}, automatic);
    return std::max<int>(automatic, pc::MODE_VGA_320_256);
}

// The IFF viewer draws no more than 16 colours.
int IlbmMode(int mode) {
    if (mode < pc::MODE_VGA_320_256) return mode;
    return mode <= pc::MODE_VGA_320_256 + 1 ? pc::MODE_EGA_320 : pc::MODE_VGA_640;
}

}  // namespace

int ChooseDisplayMode(const std::string& path, const PictureFacts& picture) {
    if (picture.kind == Library && KitTestMode(pc::MODE_CGA_640)) return pc::MODE_CGA_640;
    int mode = ModeForFile(path, picture);
    if (picture.kind == Bmp && mode == MODE_640_480_256 && picture.colours == 16) mode = pc::MODE_VGA_640;
    mode = UsableMode(mode);
    // A mode of 0 counts as lacking 256 colours, so mode 22 is tried before the fallback.
    if (picture.colours == 256 && !Has256Colours(mode)) mode = FirstAvailable({MODE_320_240_256}, mode);
    if (mode == 0) mode = FallbackMode(picture);
    // This has to follow the steps above, which can still give a mode of more than 16 colours.
    if (picture.kind == Iff) mode = IlbmMode(mode);

    const bool isCgaMode = mode >= pc::MODE_CGA_320 && mode <= pc::MODE_CGA_640;
    return mode == pc::MODE_MONO_TEXT || (picture.kind == Gif && isCgaMode) ? NO_DISPLAY_MODE : mode;
}

int BmpDisplayMode(const std::string& header) {
    if (!header.starts_with("BM")) return NO_DISPLAY_MODE;
    const PictureSize size = KitBmpSize(header);
    const auto wider = [&](int width) { return size.width > width; };
    const auto taller = [&](int height) { return size.height > height; };
    switch (KitBmpDepth(header)) {
        case 1: return taller(350) ? 17 : 15;
        case 4:
            return FirstMode({{taller(768), 30},
                              {taller(600), 29},
                              {taller(480), 28},
                              {taller(350), 18},
                              {taller(200), 16},
                              {wider(320), 14}},
                             13);
        case 8:
            // A picture of 640 x 480 meets none of the first three rules and gets 25, being wider
            // than 320 and taller than 400. One of 320 x 240 gets 22.
            return FirstMode({{wider(1024) || taller(768), 31},
                              {wider(800) || taller(600), 27},
                              {wider(640) || taller(480), 26},
                              {wider(320), taller(400) ? 25 : 24},
                              {taller(400), 23},
                              {taller(240), 21},
                              {taller(200), 22}},
                             19);
        default:
            // Here 640 x 480 gets 34 and 320 x 200 gets 32.
            return FirstMode({{wider(1024) || taller(768), 37},
                              {wider(800) || taller(600), 36},
                              {wider(640) || taller(480), 35},
                              {taller(400), 34},
                              {wider(320) || taller(200), 33}},
                             32);
    }
}

}  // namespace lintel
