/*
 * Tells whether a file is a picture or an animation, and then either describes it or shows it.
 * Examine reads the first bytes once and tries the formats in turn, filling PictureFacts for
 * DescribePicture or DisplayGraphic. Animations and JPEG files go through IdentifyThroughKit
 * instead, where the graphics kit reads the header. In each case `describeOnly` chooses between
 * text and display, and false means that the file was not recognised or not shown.
 */
#include "lintel/viewers/pictures/picture_recognisers.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "lintel/shell/command_line.h"
#include "lintel/ui/text.h"
#include "lintel/viewers/pictures/display_graphic.h"
#include "lintel/viewers/pictures/image_library.h"
#include "lintel/viewers/record_reader.h"
#include "platform/graphics/kit_files.h"

namespace lintel {
namespace {

using namespace std::string_view_literals;

// Just long enough for the PCX plane count in byte 65, the farthest one used here.
constexpr int HEADER_SIZE = 66;
constexpr int SHORTEST_HEADER = 10;

constexpr int64_t ANIMATION_COLOURS = 256;
constexpr int64_t JPEG_COLOURS = 32'000'000;

// From 31 bits on the result is 0, the mark for an unknown number; 8 bits give 256.
int64_t PowerOfTwo(int64_t bits) { return bits < 31 ? int64_t{1} << bits : 0; }

PictureFacts PcxPicture(const dos::ByteReader& header) {
    constexpr PictureKind KIND = PictureKind::Pcx;
    if (header.Size() < HEADER_SIZE) return {KIND};
    const auto extent = [&](int at) {
        // The header holds the first and last coordinates, both inside the picture: 0 and 639 make
        // 640.
        return static_cast<uint16_t>(header.Word(at + 4) - header.Word(at)) + 1;
    };
    // Bits per pixel times planes: 1 bit in 4 planes gives 16 colours.
    return {KIND, PowerOfTwo(header.Byte(3) * header.Byte(65)), extent(4), extent(6)};
}

PictureFacts BmpPicture(const dos::ByteReader& header) {
    constexpr PictureKind KIND = PictureKind::Bmp;
    constexpr int WIDE_HEADER_SIZE = 40;
    // The longer header stores width and height in 32 bits instead of 16, which moves the plane
    // count from byte 22 to byte 26.
    const bool wide = header.Long(14) >= WIDE_HEADER_SIZE;
    const int planesAt = wide ? 26 : 22;
    const int64_t width = wide ? header.Long(18) : header.Word(18);
    // A picture stored from the top down has a negative height.
    const int64_t height = wide ? std::abs(int64_t{static_cast<int32_t>(header.Long(22))}) : header.Word(20);
    // The sizes read above are used only if the header reaches past the planes and the depth.
    // Otherwise only the kind is reported.
    if (!header.Holds(planesAt, 4) || height == 1) return {KIND};
    return {KIND, PowerOfTwo(int64_t{header.Word(planesAt)} * header.Word(planesAt + 2)), width, height};
}

PictureFacts IffPicture(const dos::ByteReader& header) {
    constexpr PictureKind KIND = PictureKind::Iff;
    // These offsets take BMHD to be the first chunk: 12 bytes of form header and 8 of chunk header
    // put its data at 20, with the plane count 8 bytes in.
    if (!header.Holds(28, 1)) return {KIND};
    return {KIND, PowerOfTwo(header.Byte(28)), header.BigWord(20), header.BigWord(22)};
}

// Padding and end-of-file marks may follow the trailer, though never more than a few blocks of them.
bool EndsLikeGif(RecordReader& file) {
    constexpr int64_t BLOCK_SIZE = 4096;
    constexpr int64_t LONGEST_PADDING = 16 * BLOCK_SIZE;
    // Goes backwards from the end of the file. The last byte that is not padding decides, and a
    // file with none in reach is refused.
    for (int64_t end = file.Size(); end > 0 && end >= file.Size() - LONGEST_PADDING; end -= BLOCK_SIZE) {
        const int64_t size = std::min(end, BLOCK_SIZE);
        const std::string_view block = file.ReadAt(end - size, size).Bytes(0, size);
        const size_t last = block.find_last_not_of("\0\x1A"sv);
        if (last != std::string_view::npos) return dos::IsOneOf(block[last], "\x3B\x1C\xCB");
    }
    return false;
}

// Text and other files may begin with the same letters, so the header has to read as a picture's.
bool IsPcxHeader(const dos::ByteReader& header) {
    const auto isOneOf = [&](int at, std::string_view values) {
        return dos::IsOneOf(static_cast<char>(header.Byte(at)), values);
    };
    // The values are string views with a given length, because a plain string would end at the
    // leading zero byte. The last one, octal 10, is a depth of 8 bits.
    return header.Byte(0) == 0x0A && isOneOf(1, "\0\2\3\4\5"sv) && header.Byte(2) == 0x01 &&
           isOneOf(3, "\1\2\4\10"sv);
}

bool IsGifHeader(const dos::ByteReader& header) {
    return header.Matches(0, "GIF87a") || header.Matches(0, "GIF89a");
}

bool IsBmpHeader(const dos::ByteReader& header) {
    constexpr uint32_t INFO_SIZES[] = {12, 16, 40, 52, 56, 64, 108, 124};
    const bool wide = header.Long(14) >= 40;
    return header.Matches(0, "BM") &&
           std::ranges::find(INFO_SIZES, header.Long(14)) != std::end(INFO_SIZES) &&
           header.Word(wide ? 26 : 22) == 1;
}

std::optional<PictureFacts> Examine(const ListingContext& context) {
    RecordReader file(context.path);
    const dos::ByteReader header = file.ReadToBuffer(HEADER_SIZE);
    if (header.Size() < SHORTEST_HEADER) return std::nullopt;
    if (IsPcxHeader(header)) return PcxPicture(header);
    if (IsGifHeader(header)) {
        // The low three bits hold one less than the bits per colour, so 7 stands for 8 bits and
        // 256 colours.
        const PictureFacts picture{PictureKind::Gif, PowerOfTwo((header.Byte(10) & 7) + 1), header.Word(6),
                                   header.Word(8)};
        // A file with a GIF header but another ending is refused outright, without trying the
        // formats below.
        return EndsLikeGif(file) ? std::optional(picture) : std::nullopt;
    }
    if (IsBmpHeader(header)) return BmpPicture(header);
    if (header.Matches(0, "FORM") && (header.Matches(8, "ILBM") || header.Matches(8, "PBM"))) {
        return IffPicture(header);
    }
    // Left for last because it goes by the file's name and may have to look at a second file.
    return IsImageLibrary(context.path) ? std::optional(PictureFacts{PictureKind::Library}) : std::nullopt;
}

std::string FormatExtent(int64_t width, int64_t height) { return IntToStr(width) + " x " + IntToStr(height); }

// To follow "is a".
std::string_view KindText(PictureKind kind) {
    switch (kind) {
        case PictureKind::Pcx: return " PCX";
        case PictureKind::Gif: return " GIF";
        case PictureKind::Bmp: return " Windows Bitmap (BMP)";
        default: return "n LBM or IFF";
    }
}

void DescribePicture(const ListingContext& context, const PictureFacts& picture) {
    const auto show = [&](std::string_view kindText, std::string_view details) {
        ShowDescription(context.nameExt + " is a" + std::string(kindText) + " graphic file", details);
    };
    if (picture.kind == PictureKind::Library) {
        const LibraryDescription library = DescribeImageLibrary(context.path);
        return show(library.kindText, library.countText);
    }
    std::string details;
    if (picture.width > 0 && picture.height > 0) details = FormatExtent(picture.width, picture.height);
    // Unknown values are left out, so the text may be "640 x 480,  256 colors", either half of it,
    // or empty.
    if (picture.colours > 0) {
        details += (details.empty() ? "" : ",  ") + IntToStr(picture.colours) + " colors";
    }
    show(KindText(picture.kind), details);
}

// A format whose header only the graphics kit can read.
struct KitFormat {
    // Returns nothing when the file is not of this format, which is the whole test in
    // IdentifyThroughKit.
    std::optional<graphics::KitHeader> (*readHeader)(std::string_view path);
    graphics::PictureSize (*sizeOf)(const graphics::KitHeader& header);
    const char* identity;
    PictureFacts facts;
};

bool IdentifyThroughKit(const ListingContext& context, const KitFormat& format) {
    // Without graphics the kit is not asked at all, so such a file is not even described.
    // IdentifyGraphic differs here: it still describes its pictures.
    const auto header = NoGraphics ? std::nullopt : format.readHeader(context.path);
    if (!header) return false;
    // The facts passed on hold a fixed number of colours and no size; the size is asked of the kit
    // only for the description.
    if (!context.describeOnly) return DisplayGraphic(context.path, format.facts);
    const graphics::PictureSize size = format.sizeOf(*header);
    ShowDescription(context.path + format.identity, FormatExtent(size.width, size.height));
    return true;
}

}  // namespace

bool IdentifyGraphic(const ListingContext& context) {
    const auto picture = Examine(context);
    if (!picture) return false;
    // A picture that was recognised but not shown gives false as well, just like an unknown file.
    if (!context.describeOnly) return !NoGraphics && DisplayGraphic(context.path, *picture);
    DescribePicture(context, *picture);
    return true;
}

bool IdentifyAnimation(const ListingContext& context) {
    return IdentifyThroughKit(context, {graphics::KitFlicHeader,
                                        graphics::KitFlicSize,
                                        " is a FLI or FLC animation",
                                        {PictureKind::Flic, ANIMATION_COLOURS}});
}

bool IdentifyJpeg(const ListingContext& context) {
    return IdentifyThroughKit(context, {graphics::KitJpegHeader,
                                        graphics::KitJpegSize,
                                        " is a JPEG graphic",
                                        {PictureKind::Jpeg, JPEG_COLOURS}});
}

}  // namespace lintel
