// The display adapter in its graphics modes: display memory, the map mask and the palette.
// Pixels count from 0. SetTextMode ends a graphics mode.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/host/picture.h"
#include "platform/pc/memory.h"
#include "platform/pc/video.h"

namespace pc {

using host::Rgb;

// BIOS numbers up to 19. From 20 on they are the graphics kit's, and from 24 on they need a Super VGA.
enum : int {
    MODE_CGA_320 = 4,
    MODE_CGA_320_GREY = 5,
    MODE_CGA_640 = 6,
    MODE_TANDY_320 = 9,
    MODE_EGA_320 = 13,
    MODE_EGA_640_200 = 14,
    MODE_EGA_MONO = 15,
    MODE_EGA_640_350 = 16,
    MODE_VGA_MONO = 17,
    MODE_VGA_640 = 18,
    MODE_VGA_320_256 = 19,
    FIRST_SVGA_MODE = 24,
    MODE_HERCULES = 255,
};

// Each index port has its data port just above it. Of the write modes there is only the first, mode 0.
constexpr uint16_t SEQUENCER_PORT = 0x3C4;
constexpr uint8_t MAP_MASK_REGISTER = 2;
constexpr uint8_t ALL_PLANES = 0x0F;

constexpr int DIRECT_COLOUR_BITS = 24;

struct GraphicsMode {
    int number;
    int width, height;
    int bitsPerPixel;
    bool planar;  // one bit of each pixel in each plane; otherwise pixels are packed, the leftmost on top
    uint16_t segment;
    int banks;  // rows take turns in this many banks of 8 KB

    int RowBytes() const { return width * (planar ? 1 : bitsPerPixel) / 8; }
    int RowOffset(int y) const { return y % banks * 0x2000 + y / banks * RowBytes(); }
};

// Null when the adapter cannot show the mode.
const GraphicsMode* FindGraphicsMode(int number);
// Clears the screen and loads the mode's own palette. False, and no change, for a mode the adapter lacks.
bool SetGraphicsMode(int number);
// Null in a text mode.
const GraphicsMode* CurrentGraphicsMode();

// In a planar mode the bytes go to every plane that the map mask lets through. What lies outside the 64 KB
// from the mode's segment is dropped.
void WriteDisplayMemory(FarPointer start, std::string_view bytes);
// A palette index, or 0xRRGGBB in direct colour. A pixel outside the screen is dropped.
void PutPixel(int x, int y, uint32_t value);

// Sixteen EGA colours and the border. The bits of each are rgbRGB: the lower halves, then the upper ones.
using PaletteRegisters = std::array<uint8_t, 17>;
uint8_t EgaColourOf(Rgb colour);
void SetPaletteRegisters(const PaletteRegisters& registers);
// Loads them with the EGA colours of up to sixteen `colours`; the rest become black.
void SetEgaColours(std::span<const Rgb> colours);

// Whether the adapter takes SetDacColours.
bool HasDac();
// The colours of the pixel values from 0 on, with components of 0 to 63.
void SetDacColours(std::span<const Rgb> colours);

// One of the 16 text colours: the background with four colours, the foreground with two.
void SetCgaBackground(int colour);
// 0 is green, red and brown, 1 is cyan, magenta and grey; 2 and 3 are the same two, bright.
void SelectCgaPalette(int number);

// What each pixel value looks like, with components of 0 to 255. Empty in direct colour.
std::span<const Rgb> ShownPalette();

// For the video module. The picture is null in a text mode, and the same one as long as nothing is drawn.
std::shared_ptr<const host::Picture> ShownPicture();
void LeaveGraphicsMode();
void ClaimGraphicsPorts();

}  // namespace pc
