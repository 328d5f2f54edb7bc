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
    if (pcx.buffer_used == pcx.buffer.size()) {
        pcx.buffer = pcx.file.ReadAt(pcx.next_read, read_size);
        pcx.buffer_used = 0;
        pcx.next_read += std::ssize(pcx.buffer);
        if (pcx.buffer.empty()) return std::nullopt;
    }
    return pcx.buffer[pcx.buffer_used++];
}

}  // namespace

std::optional<PcxFile> pcx_open(std::string_view path) {
    PcxFile pcx;
    if (Failed(pcx.file.Open(path))) return std::nullopt;
    return pcx;
}

bool pcx_read_header(PcxFile& pcx) {
    const std::string text = pcx.file.ReadAt(0, header_size);
    const dos::ByteReader bytes(text);
    if (bytes.Size() < header_size || bytes.Byte(0) != pcx_manufacturer ||
        bytes.Byte(2) != run_length_encoding) {
        return false;
    }
    pcx.header = {.version = bytes.Byte(1),
                  .width = bytes.Word(8) - bytes.Word(4) + 1,
                  .height = bytes.Word(10) - bytes.Word(6) + 1,
                  .planes = bytes.Byte(65),
                  .bytes_per_line = bytes.Word(66)};
    pcx.palette = graphics::ColoursOf(bytes.Bytes(16, 3 * 16));
    pcx.next_read = header_size;
    return std::min({pcx.header.width, pcx.header.height, pcx.header.planes, pcx.header.bytes_per_line}) > 0;
}

bool pcx_read_vga_palette(PcxFile& pcx) {
    const int64_t marker_at = pcx.file.Size() - vga_palette_size - 1;
    if (marker_at < 0) return false;
    const std::string tail = pcx.file.ReadAt(marker_at, vga_palette_size + 1);
    if (tail.size() <= vga_palette_size) return false;
    if (tail[0] == vga_palette_marker) pcx.palette = graphics::ColoursOf(tail.substr(1));
    return true;
}

bool pcx_decode_line(PcxFile& pcx, std::span<char> line) {
    while (!line.empty()) {
        size_t count = 1;
        auto value = next_byte(pcx);
        if (value && (*value & run_bits) == run_bits) {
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
