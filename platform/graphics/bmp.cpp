#include <algorithm>
#include <array>

#include "platform/dos/byte_reader.h"
#include "platform/graphics/kit_files.h"
#include "platform/graphics/picture_file.h"

namespace graphics {
namespace {

constexpr int HEADER_SIZE = 54;
constexpr int FILE_HEADER_SIZE = 14;
constexpr uint32_t CORE_HEADER_SIZE = 12;

enum Compression : uint32_t { STORED = 0, RUNS_OF_8_BITS = 1, RUNS_OF_4_BITS = 2, BIT_FIELDS = 3 };
// What follows a count of 0; any other value counts pixels that are stored as they are.
enum Escape { END_OF_LINE = 0, END_OF_PICTURE = 1, JUMP = 2 };

// Red, green and blue.
using Masks = std::array<uint32_t, 3>;

struct Layout {
    explicit Layout(const KitHeader& bytes) {
        const dos::ByteReader header(bytes);
        dataStart = header.Long(10);
        infoSize = header.Long(FILE_HEADER_SIZE);
        size = KitBmpSize(bytes);
        bits = KitBmpDepth(bytes);
        if (infoSize == CORE_HEADER_SIZE) return;
        topDown = static_cast<int32_t>(header.Long(22)) < 0;
        compression = header.Long(30);
        colours = header.Long(46);
    }

    bool HasRuns() const { return compression == RUNS_OF_8_BITS || compression == RUNS_OF_4_BITS; }
    bool IsSound() const {
        if (HasRuns()) return bits == (compression == RUNS_OF_8_BITS ? 8 : 4);
        if (bits == 16 || bits == 24 || bits == 32) return compression == STORED || compression == BIT_FIELDS;
        return bits > 0 && 8 % bits == 0 && compression == STORED;
    }
    int YOf(int line) const { return topDown ? line : size.height - 1 - line; }

    uint32_t dataStart, infoSize;
    PictureSize size;
    int bits;
    bool topDown = false;
    uint32_t compression = STORED;
    uint32_t colours = 0;  // 0 is all that the bits allow
};

// The smallest pictures with a core header are shorter than the usual header.
std::optional<KitHeader> ReadHeader(PictureFile& file) {
    const KitHeader header = file.Bytes(std::min<int64_t>(file.Size(), HEADER_SIZE));
    if (file.RanOut() || !header.starts_with("BM")) return std::nullopt;
    return header;
}

std::vector<Rgb> ReadPalette(PictureFile& file, const Layout& layout) {
    if (layout.bits > 8) return {};
    std::vector<Rgb> palette(1 << layout.bits);
    if (layout.colours > 0 && layout.colours < palette.size()) palette.resize(layout.colours);
    file.Seek(int64_t{FILE_HEADER_SIZE} + layout.infoSize);
    for (Rgb& colour : palette) {
        for (uint8_t* level : {&colour.blue, &colour.green, &colour.red}) *level = file.Byte();
        if (layout.infoSize != CORE_HEADER_SIZE) file.Byte();
    }
    return palette;
}

Masks ReadMasks(PictureFile& file, const Layout& layout) {
    if (layout.compression != BIT_FIELDS) {
        return layout.bits == 16 ? Masks{0x7C00, 0x03E0, 0x001F} : Masks{0xFF0000, 0x00FF00, 0x0000FF};
    }
    file.Seek(HEADER_SIZE);
    const std::string bytes = file.Bytes(sizeof(Masks));
    const dos::ByteReader masks(bytes);
    return {masks.Long(0), masks.Long(4), masks.Long(8)};
}

std::string PixelsOf(const dos::ByteReader& line, const Layout& layout, const Masks& masks) {
    std::string pixels;
    for (int x = 0; x < layout.size.width; ++x) {
        if (layout.bits <= 8) {
            pixels += static_cast<char>(line.Bits(x * layout.bits, layout.bits));
            continue;
        }
        const uint64_t value = line.Long(x * layout.bits / 8);
        for (const uint32_t mask : masks) pixels += static_cast<char>(mask ? (value & mask) * 255 / mask : 0);
    }
    return pixels;
}

void DrawStored(PictureFile& file, const Layout& layout, PicturePainter& painter) {
    const Masks masks = ReadMasks(file, layout);
    file.Seek(layout.dataStart);
    for (int line = 0; line < layout.size.height && !file.RanOut(); ++line) {
        const std::string bytes = file.Bytes((layout.size.width * layout.bits + 31) / 32 * 4);
        painter.PutRow(layout.YOf(line), PixelsOf(dos::ByteReader(bytes), layout, masks));
    }
}

// What the runs pass over has colour 0.
void DrawRuns(PictureFile& file, const Layout& layout, PicturePainter& painter) {
    const size_t width = layout.size.width;
    std::string row;
    int line = 0;
    const auto add = [&](const std::string& packed, int count) {
        for (int i = 0; i < count && row.size() < width; ++i) {
            row += static_cast<char>(dos::ByteReader(packed).Bits(i * layout.bits, layout.bits));
        }
    };
    const auto endLines = [&](int count) {
        for (; count > 0 && line < layout.size.height; --count, row.clear()) {
            painter.PutRow(layout.YOf(line++), row);
        }
    };

    file.Seek(layout.dataStart);
    while (line < layout.size.height && !file.RanOut()) {
        const int count = file.Byte();
        const int code = file.Byte();
        if (count > 0) {
            add(std::string(count, static_cast<char>(code)), count);
        } else if (code == END_OF_LINE || code == END_OF_PICTURE) {
            endLines(code == END_OF_LINE ? 1 : layout.size.height);
        } else if (code == JUMP) {
            const size_t x = row.size() + file.Byte();
            endLines(file.Byte());
            row.resize(std::min(x, width));
        } else {
            add(file.Bytes((code * layout.bits + 15) / 16 * 2), code);
        }
    }
}

bool HasCoreHeader(const dos::ByteReader& header) {
    return header.Long(FILE_HEADER_SIZE) == CORE_HEADER_SIZE;
}

}  // namespace

std::optional<KitHeader> KitBmpHeader(std::string_view path) {
    PictureFile file(path);
    return ReadHeader(file);
}

PictureSize KitBmpSize(const KitHeader& bytes) {
    const dos::ByteReader header(bytes);
    if (HasCoreHeader(header)) return {header.Word(18), header.Word(20)};
    // A picture that is stored from the top down has a negative height.
    const uint32_t height = header.Long(22);
    return {static_cast<int32_t>(header.Long(18)), static_cast<int32_t>(std::min(height, -height))};
}

int KitBmpDepth(const KitHeader& bytes) {
    const dos::ByteReader header(bytes);
    return header.Byte(HasCoreHeader(header) ? 24 : 28);
}

KitResult KitShowBmp(std::string_view path) {
    PictureFile file(path);
    if (!file.IsOpen()) return KIT_CANNOT_OPEN;
    const Layout layout(ReadHeader(file).value_or(""));
    PicturePainter painter;
    if (!layout.IsSound() ||
        !painter.Begin(layout.size.width, layout.size.height, ReadPalette(file, layout))) {
        return KIT_BAD_FORMAT;
    }
    (layout.HasRuns() ? DrawRuns : DrawStored)(file, layout, painter);
    return file.RanOut() ? KIT_BAD_FORMAT : KIT_SHOWN;
}

}  // namespace graphics
