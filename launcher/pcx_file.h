// Reading a PCX file: its header, its palette and its run-length encoded scan lines.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/picture_file.h"
#include "platform/pc/graphics.h"

namespace launcher {

constexpr int pcx_version_without_palette = 3;
constexpr int pcx_version_with_vga_palette = 5;

struct PcxHeader {
    int version = 0;
    int width = 0;
    int height = 0;
    int planes = 0;
    int bytes_per_line = 0;  // of one plane
};

struct PcxFile {
    graphics::PictureFile file;
    PcxHeader header;
    std::vector<pc::Rgb> palette;
};

std::optional<PcxFile> pcx_open(std::string_view path);
// Also takes the header's 16 colours as the palette, and gets ready for the first line.
bool pcx_read_header(PcxFile& pcx);
// Takes the 256 colours at the end of the file, if they are there. False when that cannot be read.
bool pcx_read_vga_palette(PcxFile& pcx);
// False when the file ends first. What a run has left over at the end of the line is dropped.
bool pcx_decode_line(PcxFile& pcx, std::span<char> line);

}  // namespace launcher
