/*
 * Decides which of the adapter's video modes the kit may use, picks one for a picture by depth and
 * size, and sets it. Everything that chooses a mode goes through KitTestMode, which hides the
 * Super VGA modes until KitSvgaInit has found a VGA adapter.
 */
#include "platform/graphics/kit_modes.h"

#include <vector>

#include "platform/pc/graphics.h"

namespace graphics {
namespace {

constexpr int LAST_KIT_MODE = 37;
constexpr int VGA_MEMORY_KB = 256;
constexpr int SVGA_MEMORY_KB = 4096;

bool SvgaKnown = false;

// From the smallest to the largest; 0 when the adapter has none of them.
int FirstThatHolds(const std::vector<int>& modes, int width, int height) {
    int chosen = 0;
    for (const int number : modes) {
        if (!KitTestMode(number)) continue;
        // Kept even if the picture does not fit, so that the largest available mode remains when
        // the loop runs out.
        chosen = number;
        const pc::GraphicsMode& mode = *pc::FindGraphicsMode(number);
        if (width <= mode.width && height <= mode.height) break;
    }
    return chosen;
}

}  // namespace

void KitSvgaInit() { SvgaKnown = pc::DisplayAdapter() == pc::Adapter::Vga; }

int KitVideoMemory() { return SvgaKnown ? SVGA_MEMORY_KB : VGA_MEMORY_KB; }

bool KitTestMode(int mode) {
    // A mode has to be known to the machine, lie within the kit's own numbers and, from the first
    // Super VGA mode on, wait for KitSvgaInit.
    return pc::FindGraphicsMode(mode) && mode <= LAST_KIT_MODE && (mode < pc::FIRST_SVGA_MODE || SvgaKnown);
}

int KitAutoMode() {
    // In order of preference: the first that is available wins.
    for (const int mode : {pc::MODE_VGA_640, pc::MODE_VGA_320_256, pc::MODE_EGA_640_350, pc::MODE_CGA_320}) {
        if (KitTestMode(mode)) return mode;
    }
    return pc::MODE_MONO_TEXT;
}

int KitBestMode(int width, int height) { return ModeForPicture(SvgaKnown ? 8 : 4, width, height); }

int ModeForPicture(int bitsPerPixel, int width, int height) {
    // FirstThatHolds relies on each list running from small to large.
    const std::vector<int> twoColours = {6, 17, 28, 29, 30};
    const std::vector<int> sixteenColours = {13, 16, 18, 28, 29, 30};
    const std::vector<int> fullPalette = {19, 22, 24, 25, 26, 27};
    const std::vector<int> directColour = {32, 33, 34, 35, 36, 37};
    int mode = 0;
    if (bitsPerPixel == 1) mode = FirstThatHolds(twoColours, width, height);
    if (bitsPerPixel > 8) mode = FirstThatHolds(directColour, width, height);
    // A picture of 24 bits falls back to a full palette and then to sixteen colours, but just
    // where the better list has no available mode at all; one that is merely too small is still
    // taken. Pictures of 2 to 4 bits go straight to the sixteen colours.
    if (mode == 0 && bitsPerPixel > 4) mode = FirstThatHolds(fullPalette, width, height);
    if (mode == 0) mode = FirstThatHolds(sixteenColours, width, height);
    return mode;
}

int KitGetMode() {
    const pc::GraphicsMode* mode = pc::CurrentGraphicsMode();
    // Without the font flag, the number is one that KitSetMode compares with its text modes.
    return mode ? mode->number : pc::GetTextMode() & ~pc::SMALL_FONT;
}

void KitSetMode(int mode) {
    if (mode == pc::MODE_COLOUR_TEXT || mode == pc::MODE_MONO_TEXT) pc::SetTextMode(mode);
    if (KitTestMode(mode)) pc::SetGraphicsMode(mode);
}

// Needs a graphics mode to be set, as does KitMaxY: in a text mode there is no mode to ask.
int KitMaxX() { return pc::CurrentGraphicsMode()->width - 1; }

int KitMaxY() { return pc::CurrentGraphicsMode()->height - 1; }

void ResetKitModes() { SvgaKnown = false; }

}  // namespace graphics
