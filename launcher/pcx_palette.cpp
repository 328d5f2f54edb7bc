#include "launcher/pcx_palette.h"

#include "platform/graphics/launcher_library.h"
#include "platform/pc/graphics.h"

namespace launcher {
namespace {

using Palette = std::vector<pc::Rgb>;

// For a CGA the header holds no colours, but the background in its first byte and a palette in its fourth.
void pcx_set_cga_palette(const Palette& palette, int mode) {
    pc::SetCgaBackground(palette[0].red >> 4);
    if (mode != pc::MODE_CGA_640) launcher_library::SelectCgaPalette(palette[1].red >> 5 & 3);
}

void set_vga_palette(const Palette& palette) {
    std::vector<uint32_t> entries;
    for (const auto& [red, green, blue] : palette) {
        entries.push_back(blue / 4 << 16 | green / 4 << 8 | red / 4);
    }
    launcher_library::LoadAllPaletteRegisters(entries);
}

bool vga_bios_present() { return pc::HasDac(); }

}  // namespace

void pcx_set_palette(Palette palette, int mode) {
    if (mode == pc::MODE_HERCULES) return;
    palette.resize(mode == pc::MODE_VGA_320_256 ? 256 : 16);
    if (mode <= pc::MODE_CGA_640) {
        pcx_set_cga_palette(palette, mode);
    } else if (mode == pc::MODE_VGA_320_256 || vga_bios_present()) {
        set_vga_palette(palette);
    } else {
        pc::SetEgaColours(palette);
    }
}

}  // namespace launcher
