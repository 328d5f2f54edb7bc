/*
 * Puts a PCX picture into display memory, one decoded scan line at a time. pcx_show opens the file
 * and has pcx_prepare match the mode to an entry of the layout table, read the header and work out
 * how much of a row fits. It then loads the colours and passes each decoded line to the row
 * function of that layout. The row functions differ in how many banks or planes they spread a row
 * over, and meet again in copy_row.
 */
#include "launcher/pcx_display.h"

#include <algorithm>

#include "launcher/pcx_file.h"
#include "launcher/pcx_palette.h"
#include "platform/dos/heap.h"
#include "platform/pc/graphics.h"
#include "platform/pc/ports.h"

namespace launcher {
namespace {

constexpr uint16_t graphics_controller_port = 0x3CE;
constexpr uint16_t select_write_mode_0 = 0x0005;
constexpr int display_planes = 4;
constexpr int bank_size = 0x2000;

// Declared ahead because ModeLayout points to functions that take a Drawing, while a Drawing holds
// a ModeLayout by value.
struct Drawing;

struct ModeLayout {
    int mode;
    int width, height;
    int pixels_per_byte;
    uint16_t segment;
    uint16_t page_paragraphs;  // 0 where there is only one page
    void (*draw_row)(const Drawing& drawing, std::string_view line, int row);
};

struct Drawing {
    ModeLayout layout;
    PcxHeader header;
    uint16_t page_segment;
    int row_bytes;
    uint8_t last_byte_mask;
};

// Rows take turns in the banks.
void copy_row(const Drawing& drawing, std::string_view plane, int row, int banks) {
    const int row_distance = drawing.layout.width / drawing.layout.pixels_per_byte;
    // Row 5 in a 320-pixel CGA mode is in bank 1, third row there: 0x2000 + 2 * 80 = 8352. With
    // one bank this is simply row * row_distance.
    const auto offset = static_cast<uint16_t>(row % banks * bank_size + row / banks * row_distance);
    std::string bytes(plane.substr(0, drawing.row_bytes));
    // There is a last byte to mask because pcx_read_header refuses a picture without width or
    // bytes.
    bytes.back() &= drawing.last_byte_mask;
    pc::WriteDisplayMemory({drawing.page_segment, offset}, bytes);
}

void select_planes(uint8_t planes) {
    pc::OutPortWord(pc::SEQUENCER_PORT, planes << 8 | pc::MAP_MASK_REGISTER);
}

void pcx_draw_row_cga(const Drawing& drawing, std::string_view line, int row) {
    copy_row(drawing, line, row, 2);
}

void pcx_draw_row_herc(const Drawing& drawing, std::string_view line, int row) {
    copy_row(drawing, line, row, 4);
}

void pcx_draw_row_256(const Drawing& drawing, std::string_view line, int row) {
    copy_row(drawing, line, row, 1);
}

void pcx_draw_row_planar(const Drawing& drawing, std::string_view line, int row) {
    // Planes are filled with plain bytes, which needs write mode 0: register 5 in the low byte,
    // its value 0 in the high byte.
    pc::OutPortWord(graphics_controller_port, select_write_mode_0);
    for (int plane = 0; plane < std::min(drawing.header.planes, display_planes); ++plane) {
        select_planes(1 << plane);
        copy_row(drawing, line.substr(plane * drawing.header.bytes_per_line), row, 1);
    }
    // Later writes to display memory reach every plane again.
    select_planes(pc::ALL_PLANES);
}

constexpr ModeLayout layouts[] = {
    {pc::MODE_CGA_320, 320, 200, 4, 0xB800, 0, pcx_draw_row_cga},
    {pc::MODE_CGA_320_GREY, 320, 200, 4, 0xB800, 0, pcx_draw_row_cga},
    {pc::MODE_CGA_640, 640, 200, 8, 0xB800, 0, pcx_draw_row_cga},
    {pc::MODE_EGA_320, 320, 200, 8, 0xA000, 0x200, pcx_draw_row_planar},
    {pc::MODE_EGA_640_200, 640, 200, 8, 0xA000, 0x400, pcx_draw_row_planar},
    {pc::MODE_EGA_MONO, 640, 350, 8, 0xA000, 0x800, pcx_draw_row_planar},
    {pc::MODE_EGA_640_350, 640, 350, 8, 0xA000, 0x800, pcx_draw_row_planar},
    {pc::MODE_VGA_MONO, 640, 480, 8, 0xA000, 0, pcx_draw_row_planar},
    {pc::MODE_VGA_640, 640, 480, 8, 0xA000, 0, pcx_draw_row_planar},
    {pc::MODE_VGA_320_256, 320, 200, 1, 0xA000, 0, pcx_draw_row_256},
    {pc::MODE_HERCULES, 720, 348, 8, 0xB000, 0x800, pcx_draw_row_herc},
};

std::optional<Drawing> pcx_prepare(PcxFile& pcx, int mode, int page) {
    const auto layout = std::ranges::find(layouts, mode, &ModeLayout::mode);
    if (layout == std::end(layouts) || !pcx_read_header(pcx)) return std::nullopt;
    const PcxHeader& header = pcx.header;
    const bool wants_vga_palette =
        mode == pc::MODE_VGA_320_256 && header.version == pcx_version_with_vga_palette;
    if (wants_vga_palette && !pcx_read_vga_palette(pcx)) return std::nullopt;

    const int per_byte = layout->pixels_per_byte;
    // The third limit keeps a row inside the bytes of its own plane, whatever width the header
    // claims.
    const int width = std::min({header.width, layout->width, header.bytes_per_line * per_byte});
    const int row_bytes = (width + per_byte - 1) / per_byte;
    // A width of 637 at 8 pixels a byte takes 80 bytes with 3 spare bits, so the mask is 0xF8 and
    // the padding stays black.
    const int spare_bits = (row_bytes * per_byte - width) * 8 / per_byte;
    return Drawing{*layout, header, static_cast<uint16_t>(layout->segment + page * layout->page_paragraphs),
                   row_bytes, static_cast<uint8_t>(0xFF << spare_bits)};
}

}  // namespace

bool pcx_show(std::string_view path, int mode, int page) {
    auto pcx = pcx_open(path);
    if (!pcx) return false;
    const auto drawing = pcx_prepare(*pcx, mode, page);
    // The header is filled by pcx_prepare, so this must follow it.
    const int line_length = pcx->header.planes * pcx->header.bytes_per_line;
    if (!drawing || line_length > dos::MaxAvail()) return false;

    if (pcx->header.version != pcx_version_without_palette) pcx_set_palette(pcx->palette, mode);
    std::string line(line_length, '\0');
    for (int row = 0; row < pcx->header.height; ++row) {
        if (!pcx_decode_line(*pcx, line)) return false;
        // Rows below the screen are decoded but not drawn, so a file that ends among them still
        // gives false.
        if (row < drawing->layout.height) drawing->layout.draw_row(*drawing, line, row);
    }
    return true;
}

}  // namespace launcher
