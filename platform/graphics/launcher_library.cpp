/*
 * Passes the launcher's requests for modes, palettes and blank screens on to the machine,
 * converting its numbering and colour format on the way. The one thing it remembers is the text
 * mode to return to.
 */
#include "platform/graphics/launcher_library.h"

#include <vector>

#include "platform/pc/graphics.h"
#include "platform/pc/machine.h"

namespace launcher_library {
namespace {

pc::TextMode PreviousMode = pc::MODE_COLOUR_TEXT;

}  // namespace

VideoConfiguration QueryVideoConfiguration() { return {pc::DisplayAdapter()}; }

bool SetVideoMode(int mode) {
    // Saved only while no graphics mode is set, so going from one graphics mode to another keeps
    // the text mode.
    if (!pc::CurrentGraphicsMode()) PreviousMode = pc::GetTextMode();
    if (mode != PREVIOUS_MODE) return pc::HostConsole().Rows() > 0 && pc::SetGraphicsMode(mode);
    pc::SetTextMode(PreviousMode);
    return true;
}

void ClearTextScreen() { pc::HostConsole().ClearOutput(); }

void LoadAllPaletteRegisters(std::span<const uint32_t> entries) {
    std::vector<pc::Rgb> colours;
    for (const uint32_t entry : entries) {
        // Component 0 is the lowest byte: 0x3F0015 gives red 0x15, green 0 and blue 0x3F.
        const auto component = [entry](int number) { return static_cast<uint8_t>(entry >> 8 * number); };
        colours.push_back({component(0), component(1), component(2)});
    }
    pc::SetDacColours(colours);
}

// Swaps the two low bits, because here bit 0 means bright and bit 1 picks the colours: 1 becomes
// 2, 2 becomes 1, and 0 and 3 stay.
void SelectCgaPalette(int number) { pc::SelectCgaPalette((number >> 1 & 1) | (number & 1) << 1); }

}  // namespace launcher_library
