/*
 * Emulates display memory and palette for the graphics modes, and turns them into a picture on
 * demand. SetGraphicsMode picks an entry of the mode table and builds a new `Display` from it;
 * WriteDisplayMemory and PutPixel then change its planes, and the palette functions its colours.
 * Each such change drops the cached picture, and ShownPicture renders a new one when next asked.
 * Palette functions come down to SetColour, which takes 8-bit components, so EGA colours and DAC
 * levels are converted on the way.
 */
#include "platform/pc/graphics.h"

#include <algorithm>
#include <vector>

#include "platform/pc/ports.h"

namespace pc {
namespace {

constexpr uint16_t EGA_SEGMENT = 0xA000;
constexpr uint16_t MONO_SEGMENT = 0xB000;
constexpr uint16_t CGA_SEGMENT = 0xB800;
// Limits what WriteDisplayMemory can reach. Larger modes have planes that go on beyond it, and
// PutPixel reaches those parts.
constexpr int WINDOW_SIZE = 0x10000;

// One bit for each adapter, so that a table entry can name several.
constexpr unsigned On(Adapter adapter) { return 1u << static_cast<int>(adapter); }
constexpr unsigned VGA = On(Adapter::Vga);
constexpr unsigned EGA_OR_VGA = On(Adapter::Ega) | VGA;
constexpr unsigned MCGA_OR_VGA = On(Adapter::Mcga) | VGA;
constexpr unsigned ANY_COLOUR = ~On(Adapter::Mono);

// Each plane holds one bit of a pixel, so the number of planes is also the bits per pixel.
constexpr GraphicsMode Planar(int number, int width, int height, int planes) {
    return {number, width, height, planes, true, EGA_SEGMENT, 1};
}
constexpr GraphicsMode Packed(int number, int width, int height, int bitsPerPixel) {
    return {number, width, height, bitsPerPixel, false, EGA_SEGMENT, 1};
}

// A mode number stands here once. FindGraphicsMode gives out pointers into this table, which stay
// valid for the whole run.
constexpr struct {
    GraphicsMode mode;
    unsigned adapters;
} MODES[] = {
    {{MODE_CGA_320, 320, 200, 2, false, CGA_SEGMENT, 2}, ANY_COLOUR},
    {{MODE_CGA_320_GREY, 320, 200, 2, false, CGA_SEGMENT, 2}, ANY_COLOUR},
    {{MODE_CGA_640, 640, 200, 1, false, CGA_SEGMENT, 2}, ANY_COLOUR},
    {{MODE_TANDY_320, 320, 200, 4, false, CGA_SEGMENT, 4}, On(Adapter::Cga)},
    {{MODE_HERCULES, 720, 348, 1, false, MONO_SEGMENT, 4}, On(Adapter::Mono)},
    {Planar(MODE_EGA_320, 320, 200, 4), EGA_OR_VGA},
    {Planar(MODE_EGA_640_200, 640, 200, 4), EGA_OR_VGA},
    {Planar(MODE_EGA_MONO, 640, 350, 1), EGA_OR_VGA},
    {Planar(MODE_EGA_640_350, 640, 350, 4), EGA_OR_VGA},
    {Planar(MODE_VGA_MONO, 640, 480, 1), MCGA_OR_VGA},
    {Planar(MODE_VGA_640, 640, 480, 4), VGA},
    {Packed(MODE_VGA_320_256, 320, 200, 8), MCGA_OR_VGA},
    {Packed(20, 320, 200, 8), VGA},
    {Packed(21, 320, 400, 8), VGA},
    {Packed(22, 320, 240, 8), VGA},
    {Packed(23, 320, 480, 8), VGA},
    {Packed(24, 640, 400, 8), VGA},
    {Packed(25, 640, 480, 8), VGA},
    {Packed(26, 800, 600, 8), VGA},
    {Packed(27, 1024, 768, 8), VGA},
    {Planar(28, 800, 600, 4), VGA},
    {Planar(29, 1024, 768, 4), VGA},
    {Planar(30, 1280, 1024, 4), VGA},
    {Packed(31, 1280, 1024, 8), VGA},
    {Packed(32, 320, 200, DIRECT_COLOUR_BITS), VGA},
    {Packed(33, 640, 400, DIRECT_COLOUR_BITS), VGA},
    {Packed(34, 640, 480, DIRECT_COLOUR_BITS), VGA},
    {Packed(35, 800, 600, DIRECT_COLOUR_BITS), VGA},
    {Packed(36, 1024, 768, DIRECT_COLOUR_BITS), VGA},
    {Packed(37, 1280, 1024, DIRECT_COLOUR_BITS), VGA},
};

// The 16 text colours as EGA colours.
constexpr PaletteRegisters TEXT_COLOURS = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63, 0};
constexpr int WHITE = 15;
constexpr int BRIGHT_CYAN_MAGENTA_WHITE = 3;

// A null `mode` means no graphics mode: planes and palette are then empty, and the drawing
// functions return at once.
struct DisplayState {
    const GraphicsMode* mode = nullptr;
    std::vector<std::vector<uint8_t>> planes;  // a single one where pixels are packed
    std::vector<Rgb> palette;
    uint8_t sequencerIndex = 0;
    uint8_t mapMask = ALL_PLANES;
    std::shared_ptr<const host::Picture> picture;  // null when it is out of date
};

DisplayState Display;

// Bits 0 to 2 add 0xAA to blue, green and red, and bits 3 to 5 add 0x55. So 20, binary 010100, has
// red 0xAA and green 0x55, which is brown.
Rgb RgbOfEgaColour(uint8_t colour) {
    const auto level = [colour](int bit) {
        return static_cast<uint8_t>((colour >> bit & 1) * 0xAA + (colour >> (bit + 3) & 1) * 0x55);
    };
    return {level(2), level(1), level(0)};
}

void SetColour(size_t index, Rgb colour) {
    // An index beyond the palette is ignored, so callers can load all 16 colours in a mode with
    // two or four, or in direct colour, which has no palette.
    if (index < Display.palette.size()) Display.palette[index] = colour;
    Display.picture.reset();
}

void SetTextColour(int index, int colour) { SetColour(index, RgbOfEgaColour(TEXT_COLOURS[colour & WHITE])); }

void WriteSequencer(uint16_t port, uint8_t value) {
    if (port == SEQUENCER_PORT) {
        Display.sequencerIndex = value;
    } else if (Display.sequencerIndex == MAP_MASK_REGISTER) {
        Display.mapMask = value;
    }
}

// A field of up to eight bits, counted from the top bit of the row's first byte.
uint32_t GetBits(const uint8_t* row, int first, int count) {
    // The field must lie within one byte, which holds for 1, 2, 4 and 8 bits at multiples of their
    // size. Pixel 5 at two bits starts at bit 10: byte 1, shifted right by 4.
    return row[first / 8] >> (8 - count - first % 8) & ((1 << count) - 1);
}

void SetBits(uint8_t* row, int first, int count, uint32_t value) {
    const int shift = 8 - count - first % 8;
    const uint32_t mask = ((1 << count) - 1) << shift;
    // The mask cuts off higher bits of `value`, so PutPixel can pass it without trimming it to the
    // field.
    row[first / 8] = (row[first / 8] & ~mask) | (value << shift & mask);
}

int BitsPerPlane() { return Display.mode->planar ? 1 : Display.mode->bitsPerPixel; }

Rgb ColourAt(int rowOffset, int x) {
    const int bits = BitsPerPlane();
    if (bits == DIRECT_COLOUR_BITS) {
        const uint8_t* pixel = &Display.planes[0][rowOffset + 3 * x];
        return {pixel[0], pixel[1], pixel[2]};
    }
    uint32_t value = 0;
    for (size_t plane = 0; plane < Display.planes.size(); ++plane) {
        // Plane 0 gives the lowest bit of the pixel value. Packed pixels have a single plane, and
        // so no shift.
        value |= GetBits(&Display.planes[plane][rowOffset], x * bits, bits) << plane;
    }
    // The palette has one entry for each value that the mode's bits can form, so the index is
    // always in range.
    return Display.palette[value];
}

host::Picture Render(const GraphicsMode& mode) {
    // Pixels are square, so that pictures keep their shape. Only what is drawn for this one mode expects
    // them tall.
    host::Picture picture{mode.width, mode.height, mode.number == MODE_CGA_640 ? 2 : 1};
    picture.pixels.reserve(mode.width * mode.height);
    for (int y = 0; y < mode.height; ++y) {
        // In a banked mode neighbouring rows are not adjacent: with two banks and 80 bytes to a
        // row, row 3 starts at 0x2000 + 80.
        const int rowOffset = mode.RowOffset(y);
        for (int x = 0; x < mode.width; ++x) picture.pixels.push_back(ColourAt(rowOffset, x));
    }
    return picture;
}

}  // namespace

const GraphicsMode* FindGraphicsMode(int number) {
    for (const auto& [mode, adapters] : MODES) {
        if (mode.number == number && adapters & On(DisplayAdapter())) return &mode;
    }
    return nullptr;
}

bool SetGraphicsMode(int number) {
    const GraphicsMode* mode = FindGraphicsMode(number);
    if (!mode) return false;
    ClearScreen(Cell{}.attribute);
    // Also resets the map mask to all planes, and drops the old planes, palette and picture.
    Display = {.mode = mode};
    Display.planes.resize(mode->planar ? mode->bitsPerPixel : 1);
    // At least the whole window, so that WriteDisplayMemory stays inside a plane even where the
    // mode shows less.
    for (auto& plane : Display.planes) plane.resize(std::max(WINDOW_SIZE, mode->RowBytes() * mode->height));
    // Has to come before the colours are loaded, since SetColour skips entries that do not exist
    // yet.
    if (mode->bitsPerPixel != DIRECT_COLOUR_BITS) Display.palette.resize(1 << mode->bitsPerPixel);
    SetPaletteRegisters(TEXT_COLOURS);
    // The registers have just made value 1 blue; with two colours it is the foreground and becomes
    // white.
    if (mode->bitsPerPixel == 1) SetTextColour(1, WHITE);
    SelectCgaPalette(BRIGHT_CYAN_MAGENTA_WHITE);
    return true;
}

const GraphicsMode* CurrentGraphicsMode() { return Display.mode; }

void WriteDisplayMemory(FarPointer start, std::string_view bytes) {
    if (!Display.mode) return;
    // An address below the segment wraps round to a huge unsigned offset, so the next test drops
    // it too.
    const uint32_t offset = start.Linear() - FarPointer{Display.mode->segment, 0}.Linear();
    if (offset >= WINDOW_SIZE) return;
    for (size_t plane = 0; plane < Display.planes.size(); ++plane) {
        if (Display.mode->planar && !(Display.mapMask >> plane & 1)) continue;
        std::ranges::copy(bytes.substr(0, WINDOW_SIZE - offset), Display.planes[plane].begin() + offset);
    }
    Display.picture.reset();
}

void PutPixel(int x, int y, uint32_t value) {
    if (!Display.mode || x < 0 || y < 0 || x >= Display.mode->width || y >= Display.mode->height) return;
    const int rowOffset = Display.mode->RowOffset(y);
    const int bits = BitsPerPlane();
    for (size_t plane = 0; plane < Display.planes.size(); ++plane) {
        uint8_t* row = &Display.planes[plane][rowOffset];
        if (bits == DIRECT_COLOUR_BITS) {
            // Stored as red, green, blue, the order in which ColourAt reads them.
            for (int part = 0; part < 3; ++part) row[3 * x + part] = value >> (16 - 8 * part) & 0xFF;
        } else {
            // Each plane takes its own bit of the value. The map mask plays no part here.
            SetBits(row, x * bits, bits, value >> plane);
        }
    }
    Display.picture.reset();
}

uint8_t EgaColourOf(Rgb colour) {
    // Keeps the top two bits of a level: 0x55 gives 8, 0xAA gives 1 and 0xFF gives 9. These are
    // the levels RgbOfEgaColour produces, so an EGA colour survives the way there and back.
    const auto bits = [](uint8_t level) { return level >> 7 | (level >> 6 & 1) << 3; };
    return bits(colour.red) << 2 | bits(colour.green) << 1 | bits(colour.blue);
}

void SetPaletteRegisters(const PaletteRegisters& registers) {
    // The seventeenth register, the border, is not shown.
    for (int index = 0; index <= WHITE; ++index) SetColour(index, RgbOfEgaColour(registers[index]));
}

void SetEgaColours(std::span<const Rgb> colours) {
    PaletteRegisters registers{};
    // The caller keeps to sixteen colours, as the copy runs for the full length of the span.
    std::ranges::transform(colours, registers.begin(), EgaColourOf);
    SetPaletteRegisters(registers);
}

bool HasDac() { return On(DisplayAdapter()) & MCGA_OR_VGA; }

void SetDacColours(std::span<const Rgb> colours) {
    // Repeating the top two bits at the bottom stretches 0 to 63 over the full range: 63 becomes
    // 255, and 32 becomes 130.
    const auto widen = [](uint8_t level) { return static_cast<uint8_t>(level << 2 | (level >> 4 & 3)); };
    for (size_t index = 0; HasDac() && index < colours.size(); ++index) {
        const auto [red, green, blue] = colours[index];
        SetColour(index, {widen(red), widen(green), widen(blue)});
    }
}

void SetCgaBackground(int colour) {
    if (Display.mode) SetTextColour(Display.mode->number == MODE_CGA_640 ? 1 : 0, colour);
}

// Bit 0 of the number picks the set and bit 1 makes it bright. Number 3 gives the text colours 11,
// 13 and 15; number 0 gives 2, 4 and 6. Value 0, the background, is left alone.
void SelectCgaPalette(int number) {
    constexpr int BRIGHT = 8;
    if (!Display.mode || Display.mode->bitsPerPixel != 2) return;
    for (int index = 1; index <= 3; ++index) {
        SetTextColour(index, 2 * index + (number & 1) + (number & 2 ? BRIGHT : 0));
    }
}

// The span points into `Display`, so it must not be kept across a change of mode.
std::span<const Rgb> ShownPalette() { return Display.palette; }

// Whoever holds an earlier picture keeps it unchanged, because a new one is made instead of
// drawing into the old.
std::shared_ptr<const host::Picture> ShownPicture() {
    if (Display.mode && !Display.picture) {
        Display.picture = std::make_shared<const host::Picture>(Render(*Display.mode));
    }
    return Display.picture;
}

void LeaveGraphicsMode() { Display = {}; }

void ClaimGraphicsPorts() { ClaimPorts(SEQUENCER_PORT, SEQUENCER_PORT + 1, {.write = WriteSequencer}); }

}  // namespace pc
