/*
 * Reads a PCX file in the order in which its user needs it: open, header, perhaps the 256-colour
 * palette, then line after line. The file position is the state that ties these together, as
 * pcx_decode_line goes on from wherever the last call stopped.
 */
#include "launcher/pcx_file.h"

#include <algorithm>

#include "platform/dos/byte_reader.h"
#include "platform/graphics/picture_painter.h"

namespace launcher {
namespace {

constexpr int header_size = 128;
constexpr int pcx_manufacturer = 10;
constexpr int run_length_encoding = 1;
constexpr int vga_palette_size = 3 * 256;
constexpr char vga_palette_marker = 12;
constexpr uint8_t run_bits = 0xC0;
constexpr size_t read_size = 16 * 1024;

std::optional<uint8_t> next_byte(PcxFile& pcx) {
    const uint8_t byte = pcx.file.Byte();
    if (pcx.file.RanOut()) return std::nullopt;
    return byte;
}

}  // namespace

std::optional<PcxFile> pcx_open(std::string_view path) {
    PcxFile pcx{graphics::PictureFile(path, read_size)};
    if (!pcx.file.IsOpen()) return std::nullopt;
    return pcx;
}

bool pcx_read_header(PcxFile& pcx) {
    pcx.file.Seek(0);
    const std::string text = pcx.file.Bytes(header_size);
    const dos::ByteReader bytes(text);
    if (pcx.file.RanOut() || bytes.Byte(0) != pcx_manufacturer || bytes.Byte(2) != run_length_encoding) {
        return false;
    }
    // The corners are inclusive, hence the 1 added: columns 0 to 639 make a width of 640.
    pcx.header = {.version = bytes.Byte(1),
                  .width = bytes.Word(8) - bytes.Word(4) + 1,
                  .height = bytes.Word(10) - bytes.Word(6) + 1,
                  .planes = bytes.Byte(65),
                  .bytes_per_line = bytes.Word(66)};
    pcx.palette = graphics::ColoursOf(bytes.Bytes(16, 3 * 16));
    // Corners in the wrong order give a size of zero or less and are refused here too.
    return std::min({pcx.header.width, pcx.header.height, pcx.header.planes, pcx.header.bytes_per_line}) > 0;
}

bool pcx_read_vga_palette(PcxFile& pcx) {
    const int64_t marker_at = pcx.file.Size() - vga_palette_size - 1;
    if (marker_at < 0) return false;
    // The palette is at the far end of the file, so the place of the first scan line is kept and
    // restored.
    const int64_t lines_at = pcx.file.Position();
    pcx.file.Seek(marker_at);
    const std::string tail = pcx.file.Bytes(vga_palette_size + 1);
    if (pcx.file.RanOut()) return false;
    // Without the marker the header's colours stay, and that is no failure.
    if (tail[0] == vga_palette_marker) pcx.palette = graphics::ColoursOf(tail.substr(1));
    pcx.file.Seek(lines_at);
    return true;
}

bool pcx_decode_line(PcxFile& pcx, std::span<char> line) {
    while (!line.empty()) {
        size_t count = 1;
        auto value = next_byte(pcx);
        if (value && (*value & run_bits) == run_bits) {
            // The bytes C5 07 stand for five bytes of 07. A count of 0 uses up both bytes and adds
            // nothing to the line.
            count = std::min<size_t>(*value & ~run_bits, line.size());
            value = next_byte(pcx);
        }
        if (!value) return false;
        std::fill_n(line.begin(), count, static_cast<char>(*value));
        line = line.subspan(count);
    }
    return true;
}

}  // namespace launcher
