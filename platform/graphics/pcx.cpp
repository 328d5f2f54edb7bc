/*
 * Reads PCX pictures and shows them line by line. KitShowPcx takes the Layout from the header,
 * checks it, fetches the palette and starts the painter; then RunReader unpacks each line of
 * planes and PixelsOf turns it into palette indices or colours for PutRow. The palette may lie at
 * the end of the file, so the file has to be set back to the pixel data before the first run is
 * read.
 */
#include <algorithm>

#include "platform/dos/byte_reader.h"
#include "platform/graphics/kit_files.h"
#include "platform/graphics/kit_modes.h"
#include "platform/graphics/picture_file.h"

namespace graphics {
namespace {

constexpr int HEADER_SIZE = 128;
constexpr uint8_t MANUFACTURER = 10;
constexpr uint8_t RUN_LENGTH_ENCODING = 1;
constexpr uint8_t VERSION_WITHOUT_PALETTE = 3;
constexpr uint8_t RUN_MARK = 0xC0;
constexpr uint8_t PALETTE_MARK = 12;
constexpr int FULL_PALETTE_SIZE = 3 * 256;

// Used from the next KitShowPcx on; reading just a header keeps to the usual size.
size_t BufferSize = PictureFile::USUAL_BUFFER_SIZE;

// The header gives the first and last column and row, both included: 0 to 319 is a width of 320.
// Corners in the wrong order give a size below 1, which the painter refuses.
struct Layout {
    explicit Layout(const dos::ByteReader& header)
        : bits(header.Byte(3)),
          planes(header.Byte(65)),
          planeBytes(header.Word(66)),
          width(header.Word(8) - header.Word(4) + 1),
          height(header.Word(10) - header.Word(6) + 1) {}

    int Depth() const { return bits * planes; }
    // A fourth plane is accepted and read, but PixelsOf uses the first three.
    bool IsDirect() const { return bits == 8 && (planes == 3 || planes == 4); }
    bool IsSound() const {
        // The depth is tested first, since the remainder would otherwise divide by zero. Bits of
        // 1, 2, 4 or 8 keep a pixel from crossing a byte, and the last test makes sure that a
        // plane's line holds the whole width: 320 pixels of 1 bit need 40 bytes.
        return Depth() > 0 && 8 % bits == 0 && (Depth() <= 4 || Depth() == 8 || IsDirect()) &&
               planeBytes * 8 >= width * bits;
    }

    int bits, planes, planeBytes, width, height;
};

// Some programs let a run go on into the next line.
class RunReader {
public:
    explicit RunReader(PictureFile& file) : file_(file) {}

    char Next() {
        // A loop, as a run may have length 0: the byte C0h is followed by a value that is used no
        // times. C5h 07h gives 07h five times, and a byte below C0h stands for itself. What is
        // left of a run carries over to the next line.
        while (left_ == 0) {
            const uint8_t code = file_.Byte();
            left_ = code >= RUN_MARK ? code - RUN_MARK : 1;
            value_ = static_cast<char>(code >= RUN_MARK ? file_.Byte() : code);
        }
        --left_;
        return value_;
    }

private:
    PictureFile& file_;
    int left_ = 0;
    char value_ = 0;
};

std::optional<KitHeader> ReadHeader(PictureFile& file) {
    const KitHeader header = file.Bytes(HEADER_SIZE);
    if (file.RanOut() || header[0] != MANUFACTURER || header[2] != RUN_LENGTH_ENCODING) return std::nullopt;
    return header;
}

std::vector<Rgb> ReadPalette(PictureFile& file, const dos::ByteReader& header, const Layout& layout) {
    if (layout.IsDirect()) return {};
    const int count = 1 << layout.Depth();
    std::vector<Rgb> palette;
    if (layout.Depth() == 8) {
        // The 256 colours are the last 768 bytes, with a mark before them. The lower bound keeps
        // the position from going negative in a short file.
        file.Seek(std::max<int64_t>(file.Size() - FULL_PALETTE_SIZE - 1, 1));
        if (file.Byte() == PALETTE_MARK) return ColoursOf(file.Bytes(FULL_PALETTE_SIZE));
        // Without the mark, the indices count as shades of grey.
        for (int index = 0; index < count; ++index) {
            const auto grey = static_cast<uint8_t>(index);
            palette.push_back({grey, grey, grey});
        }
        return palette;
    }
    // Up to 16 colours stand in the header itself, 3 bytes each.
    palette = ColoursOf(header.Bytes(16, 3 * count));
    const std::span<const Rgb> shown = pc::ShownPalette();
    const bool missing =
        header.Byte(1) == VERSION_WITHOUT_PALETTE || std::ranges::count(palette, Rgb{}) == count;
    // A palette that is missing or all black is replaced by the colours on the screen, if there
    // are enough of them. Two colours are kept as the file has them.
    if (missing && count > 2 && std::ssize(shown) >= count) {
        palette.assign(shown.begin(), shown.begin() + count);
    }
    return palette;
}

std::string PixelsOf(const dos::ByteReader& line, const Layout& layout) {
    std::string pixels;
    for (int x = 0; x < layout.width; ++x) {
        const auto inPlane = [&](int plane) {
            // The planes of a line lie one after another: with 40 bytes in each and 1 bit for each
            // pixel, pixel 3 of plane 1 is bit 323.
            return line.Bits(plane * layout.planeBytes * 8 + x * layout.bits, layout.bits);
        };
        if (layout.IsDirect()) {
            for (int plane = 0; plane < 3; ++plane) pixels += static_cast<char>(inPlane(plane));
        } else {
            int index = 0;
            for (int plane = 0; plane < layout.planes; ++plane) {
                // Plane 0 supplies the lowest bits: with four planes of 1 bit, the bits 1, 0, 1, 1
                // make index 13.
                index |= inPlane(plane) << plane * layout.bits;
            }
            pixels += static_cast<char>(index);
        }
    }
    return pixels;
}

}  // namespace

std::optional<KitHeader> KitPcxHeader(std::string_view path) {
    PictureFile file(path);
    return ReadHeader(file);
}

int KitPcxMode(const KitHeader& header) {
    const Layout layout{dos::ByteReader(header)};
    return ModeForPicture(layout.Depth(), layout.width, layout.height);
}

KitResult KitShowPcx(std::string_view path, Palette palette) {
    PictureFile file(path, BufferSize);
    if (!file.IsOpen()) return KIT_CANNOT_OPEN;
    const KitHeader bytes = ReadHeader(file).value_or("");
    const dos::ByteReader header(bytes);
    const Layout layout(header);
    PicturePainter painter(palette);
    // The order matters: the depth has to be sound before ReadPalette shifts by it, and
    // ReadPalette looks at the screen's colours before Begin may change them.
    if (!layout.IsSound() || !painter.Begin(layout.width, layout.height, ReadPalette(file, header, layout))) {
        return KIT_BAD_FORMAT;
    }

    file.Seek(HEADER_SIZE);
    RunReader runs(file);
    std::string line(layout.planes * layout.planeBytes, '\0');
    for (int y = 0; y < layout.height; ++y) {
        for (char& byte : line) byte = runs.Next();
        // The lines drawn so far stay on the screen.
        if (file.RanOut()) return KIT_BAD_FORMAT;
        painter.PutRow(y, PixelsOf(dos::ByteReader(line), layout));
    }
    return KIT_SHOWN;
}

void KitImageBuffer(size_t size) { BufferSize = size ? size : PictureFile::USUAL_BUFFER_SIZE; }

}  // namespace graphics
