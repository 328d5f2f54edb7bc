/*
 * Draws an ILBM picture by writing its planes to display memory row by row. ShowIlbm settles the
 * mode and checks how the file begins, ShowChunks walks the chunks as far as BODY, and
 * DecodeIlbmBody has BodyReader unpack each row for DrawRow. The walk ends at BODY, so the size
 * and palette chunks count only if they come before it. Modes with a map mask take one plane at a
 * time; for the others GatherPixels packs the planes' bits into whole pixels.
 */
#include "lintel/viewers/pictures/ilbm_viewer.h"

#include <algorithm>

#include "lintel/ui/keyboard_mouse.h"
#include "lintel/ui/text.h"
#include "platform/dos/byte_reader.h"
#include "platform/graphics/kit_modes.h"
#include "platform/graphics/picture_file.h"
#include "platform/graphics/picture_painter.h"
#include "platform/pc/ports.h"

namespace lintel {
namespace {

using namespace graphics;

constexpr int CHUNK_HEADER_SIZE = 8;
constexpr int64_t BITMAP_HEADER_SIZE = 20;
constexpr int64_t PALETTE_SIZE = 3 * 16;
constexpr int LONGEST_ROW = 720;
constexpr uint8_t MASK_PLANE = 1;
constexpr uint8_t BYTE_RUN_1 = 1;

struct BitmapHeader {
    explicit BitmapHeader(const dos::ByteReader& chunk)
        : width(chunk.BigWord(0)),
          height(chunk.BigWord(2)),
          planes(chunk.Byte(8)),
          hasMask(chunk.Byte(9) == MASK_PLANE),
          isPacked(chunk.Byte(10) == BYTE_RUN_1) {}

    // Each plane's row is padded to whole words.
    int PlaneBytes() const { return (width + 15) / 16 * 2; }
    // The mask plane is counted because it has to be read to stay in step with the body: 640
    // pixels with 4 planes and a mask take 5 * 80 = 400 bytes. It lies last, so GatherPixels does
    // not reach it.
    int RowBytes() const { return (planes + hasMask) * PlaneBytes(); }
    bool IsSound() const {
        return std::min({width, height, planes}) > 0 && planes * PlaneBytes() <= LONGEST_ROW;
    }

    int width, height, planes;
    bool hasMask, isPacked;
};

class BodyReader {
public:
    // The file must stand at the first byte of the body, since the end is counted from there.
    BodyReader(PictureFile& file, int64_t size) : file_(file), end_(file.Position() + size) {}

    // One row of all planes. A run is cut at the row's end.
    std::string NextRow(const BitmapHeader& header) {
        constexpr int NO_OPERATION = -128;
        std::string row;
        while (Length(row) < header.RowBytes()) {
            const int control = header.isPacked ? static_cast<int8_t>(NextBodyByte()) : 0;
            // A control of 0 to 127 copies one byte more than its value; a negative one repeats
            // the next byte, so -3 gives it 4 times. Unpacked data uses 0, which copies one byte a
            // turn.
            for (int i = 0; i <= control; ++i) row += NextBodyByte();
            if (control < 0 && control != NO_OPERATION) row.append(1 - control, NextBodyByte());
        }
        return Left(row, header.RowBytes());
    }

private:
    char NextBodyByte() {
        const bool inChunk = file_.Position() < end_;
        const auto byte = static_cast<char>(file_.Byte());
        // Zeros after the chunk's end read as a control of 0 and a byte of 0, so NextRow can still
        // fill its row when the body is short.
        return inChunk ? byte : '\0';
    }

    PictureFile& file_;
    int64_t end_;
};

// The modes of up to 16 colours that the BIOS knows.
const pc::GraphicsMode* SelectIlbmMode(int number) {
    return number <= pc::MODE_VGA_640 ? pc::FindGraphicsMode(number) : nullptr;
}

bool UsesMapMask(const pc::GraphicsMode& mode) { return mode.planar && mode.number != pc::MODE_VGA_MONO; }

void LoadIlbmPalette(std::string_view cmap) { pc::SetEgaColours(ColoursOf(cmap)); }

void SelectPlanes(uint8_t mask) {
    pc::OutPort(pc::SEQUENCER_PORT, pc::MAP_MASK_REGISTER);
    pc::OutPort(pc::SEQUENCER_PORT + 1, mask);
}

// Pixels of `bits` bits from as many planes, from plane `first` on. What lies beyond the screen is left out.
std::string GatherPixels(const std::string& row, const BitmapHeader& header, int first, int bits,
                         int screenWidth) {
    const dos::ByteReader planes(row);
    const int width = std::min(header.width, screenWidth);
    std::string packed((width * bits + 7) / 8, '\0');
    for (int bit = 0; bit < bits && first + bit < header.planes; ++bit) {
        for (int x = 0; x < width; ++x) {
            const int value = planes.Bits((first + bit) * header.PlaneBytes() * 8 + x, 1) << bit;
            // The leftmost pixel takes the highest bits. With 2 bits a pixel, x = 5 goes to byte
            // 10 / 8 = 1, shifted by 8 - 2 - 2 = 4.
            packed[x * bits / 8] |= static_cast<char>(value << (8 - bits - x * bits % 8));
        }
    }
    return packed;
}

void DrawRow(const pc::GraphicsMode& mode, int y, const std::string& row, const BitmapHeader& header) {
    const bool centred = mode.bitsPerPixel <= 2 && !UsesMapMask(mode);
    // In bytes, as half the gap at eight pixels to the byte: a KitMaxX of 639 and a width of 320
    // give 319 / 16 = 19. A picture that is too wide gets 0.
    const int margin = centred ? std::max((KitMaxX() - header.width) / 16, 0) : 0;
    const pc::FarPointer address{mode.segment, static_cast<uint16_t>(mode.RowOffset(y) + margin)};
    if (!UsesMapMask(mode)) {
        return pc::WriteDisplayMemory(address, GatherPixels(row, header, 0, mode.bitsPerPixel, mode.width));
    }
    for (int plane = 0; plane < std::min(header.planes, mode.bitsPerPixel); ++plane) {
        SelectPlanes(1 << plane);
        pc::WriteDisplayMemory(address, GatherPixels(row, header, plane, 1, mode.width));
    }
    // The map mask stays as it was last set, so without this later writes would reach the last
    // plane only.
    SelectPlanes(pc::ALL_PLANES);
}

// Of a picture taller than the screen, the middle is shown.
IlbmResult DecodeIlbmBody(PictureFile& file, int64_t size, const BitmapHeader& header,
                          const pc::GraphicsMode& mode) {
    BodyReader body(file, size);
    // Zero or negative: 400 rows on a screen of 200 give -100, so rows 100 to 299 are drawn. A
    // lower picture starts at the top edge.
    const int top = std::min((mode.height - header.height) / 2, 0);
    for (int y = top; y < std::min(mode.height, top + header.height) && !KeyPressed(); ++y) {
        const std::string row = body.NextRow(header);
        if (file.RanOut()) return IlbmResult::DataRanOut;
        // Rows above the screen are decoded all the same, since the length of a packed row is
        // known only by unpacking it.
        if (y >= 0) DrawRow(mode, y, row, header);
    }
    return IlbmResult::Shown;
}

IlbmResult ShowChunks(PictureFile& file, int64_t formEnd, const pc::GraphicsMode& mode) {
    BitmapHeader header{dos::ByteReader("")};
    while (file.Position() < formEnd && !file.RanOut()) {
        const std::string id = file.Bytes(4);
        const int64_t size = dos::ByteReader(file.Bytes(4)).BigLong(0);
        // Fixed before the contents are read, because they may be read only in part. A chunk of
        // odd size is followed by a padding byte, so 5 bytes advance by 6.
        const int64_t next = file.Position() + size + size % 2;
        if (id == "BMHD") {
            header = BitmapHeader(dos::ByteReader(file.Bytes(std::min(size, BITMAP_HEADER_SIZE))));
        } else if (id == "CMAP" && size >= 3 && UsesMapMask(mode)) {
            LoadIlbmPalette(file.Bytes(std::min(size, PALETTE_SIZE)));
        } else if (id == "BODY") {
            return header.IsSound() ? DecodeIlbmBody(file, size, header, mode) : IlbmResult::BadSize;
        }
        file.Seek(next);
    }
    return IlbmResult::DataRanOut;
}

}  // namespace

IlbmResult ShowIlbm(const std::string& path) {
    const pc::GraphicsMode* mode = SelectIlbmMode(KitGetMode());
    if (!mode) mode = SelectIlbmMode(pc::MODE_EGA_640_350);
    if (!mode) return IlbmResult::NoMode;
    // The mode is set before the file is looked at, so it has changed even when the result is
    // NotIff or NotIlbm.
    pc::SetGraphicsMode(mode->number);

    PictureFile file(path);
    if (file.Bytes(4) != "FORM") return IlbmResult::NotIff;
    const int64_t formSize = dos::ByteReader(file.Bytes(4)).BigLong(0);
    if (file.Bytes(4) != "ILBM") return IlbmResult::NotIlbm;
    // The form's size does not include its own first 8 bytes.
    return ShowChunks(file, CHUNK_HEADER_SIZE + formSize, *mode);
}

}  // namespace lintel
