/*
 * Finds the frame header of a JPEG file by walking from marker to marker, and shows the picture by
 * connecting the file, the host's decoder and a PicturePainter. KitJpegSize and KitJpegMode work
 * on the six bytes that KitJpegHeader returns.
 */
#include "platform/dos/byte_reader.h"
#include "platform/graphics/kit_files.h"
#include "platform/graphics/kit_modes.h"
#include "platform/graphics/picture_file.h"

namespace graphics {
namespace {

constexpr std::string_view START_OF_IMAGE = "\xFF\xD8";
constexpr uint8_t MARKER = 0xFF;
constexpr uint8_t START_OF_SCAN = 0xDA;
constexpr int FRAME_HEADER_SIZE = 6;

size_t BufferSize = PictureFile::USUAL_BUFFER_SIZE;

// C0h to CFh, but for three that define tables or are reserved.
bool StartsFrame(uint8_t code) { return code >> 4 == 0xC && code != 0xC4 && code != 0xC8 && code != 0xCC; }

}  // namespace

std::optional<KitHeader> KitJpegHeader(std::string_view path) {
    PictureFile file(path);
    if (file.Bytes(START_OF_IMAGE.size()) != START_OF_IMAGE) return std::nullopt;
    while (file.Byte() == MARKER) {
        // Any number of FFh bytes may stand before the code. At the end of the file Byte gives 0,
        // which ends this loop.
        uint8_t code = MARKER;
        while (code == MARKER) code = file.Byte();
        const int length = dos::ByteReader(file.Bytes(2)).BigWord(0);
        // Compressed data follows the start of scan, so there is no further segment to step to. A
        // length below 2 cannot even cover its own two bytes, and would send the Seek backwards or
        // leave it in place.
        if (code == START_OF_SCAN || length < 2) break;
        if (StartsFrame(code)) {
            const KitHeader header = file.Bytes(FRAME_HEADER_SIZE);
            if (!file.RanOut()) return header;
        }
        // The length includes its own two bytes, which have been read: 16 leaves 14 to skip.
        file.Seek(file.Position() + length - 2);
    }
    return std::nullopt;
}

PictureSize KitJpegSize(const KitHeader& bytes) {
    const dos::ByteReader header(bytes);
    // The byte at 0 is the sample precision; the height comes before the width.
    return {header.BigWord(3), header.BigWord(1)};
}

int KitJpegMode(const KitHeader& header) {
    const PictureSize size = KitJpegSize(header);
    return ModeForPicture(pc::DIRECT_COLOUR_BITS, size.width, size.height);
}

KitResult KitShowJpeg(std::string_view path) {
    PictureFile file(path, BufferSize);
    if (!file.IsOpen()) return KIT_CANNOT_OPEN;
    PicturePainter painter;
    // A block is a view into the file's buffer, valid until the next call; an empty one marks the
    // end.
    const auto source = [&](size_t most) { return file.Block(most); };
    return host::DecodeJpeg(source, KitMaxX() + 1, KitMaxY() + 1, painter) ? KIT_SHOWN : KIT_BAD_FORMAT;
}

void KitJpegBuffer(size_t size) { BufferSize = size ? size : PictureFile::USUAL_BUFFER_SIZE; }

}  // namespace graphics
