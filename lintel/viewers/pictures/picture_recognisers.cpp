#include "lintel/viewers/pictures/picture_recognisers.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "lintel/ui/text.h"
#include "lintel/viewers/record_reader.h"

namespace lintel {
namespace {

using namespace std::string_view_literals;

constexpr int HEADER_SIZE = 66;
constexpr int SHORTEST_HEADER = 10;

// 0 stands for unknown.
struct Picture {
    std::string_view kindText;  // follows "is a"
    int64_t colours = 0, width = 0, height = 0;
};

int64_t PowerOfTwo(int64_t bits) { return bits < 31 ? int64_t{1} << bits : 0; }

Picture PcxPicture(const dos::ByteReader& header) {
    constexpr std::string_view KIND = " PCX";
    if (header.Size() < HEADER_SIZE) return {KIND};
    const auto extent = [&](int at) {
        return static_cast<uint16_t>(header.Word(at + 4) - header.Word(at)) + 1;
    };
    return {KIND, PowerOfTwo(header.Byte(3) * header.Byte(65)), extent(4), extent(6)};
}

Picture BmpPicture(const dos::ByteReader& header) {
    constexpr std::string_view KIND = " Windows Bitmap (BMP)";
    constexpr int WIDE_HEADER_SIZE = 40;
    const bool wide = header.Long(14) >= WIDE_HEADER_SIZE;
    const int planesAt = wide ? 26 : 22;
    const int64_t width = wide ? header.Long(18) : header.Word(18);
    // A picture stored from the top down has a negative height.
    const int64_t height = wide ? std::abs(int64_t{static_cast<int32_t>(header.Long(22))}) : header.Word(20);
    if (!header.Holds(planesAt, 4) || height == 1) return {KIND};
    return {KIND, PowerOfTwo(int64_t{header.Word(planesAt)} * header.Word(planesAt + 2)), width, height};
}

Picture IffPicture(const dos::ByteReader& header) {
    constexpr std::string_view KIND = "n LBM or IFF";
    if (!header.Holds(28, 1)) return {KIND};
    return {KIND, PowerOfTwo(header.Byte(28)), header.BigWord(20), header.BigWord(22)};
}

// Padding and end-of-file marks may follow the trailer.
bool EndsLikeGif(RecordReader& file) {
    constexpr int64_t BLOCK_SIZE = 4096;
    for (int64_t end = file.Size(); end > 0; end -= BLOCK_SIZE) {
        const int64_t size = std::min(end, BLOCK_SIZE);
        const std::string_view block = file.ReadAt(end - size, size).Bytes(0, size);
        const size_t last = block.find_last_not_of("\0\x1A"sv);
        if (last != std::string_view::npos)
            return "\x3B\x1C\xCB"sv.find(block[last]) != std::string_view::npos;
    }
    return false;
}

std::optional<Picture> Examine(const ListingContext& context) {
    RecordReader file(context.path);
    const dos::ByteReader header = file.ReadToBuffer(HEADER_SIZE);
    if (header.Size() < SHORTEST_HEADER) return std::nullopt;
    if (header.Byte(0) == 0x0A && header.Byte(2) == 0x01) return PcxPicture(header);
    if (header.Matches(0, "GIF")) {
        const Picture picture{" GIF", PowerOfTwo((header.Byte(10) & 7) + 1), header.Word(6), header.Word(8)};
        return EndsLikeGif(file) ? std::optional(picture) : std::nullopt;
    }
    if (header.Matches(0, "BM")) return BmpPicture(header);
    if (header.Matches(0, "FORM") && (header.Matches(8, "ILBM") || header.Matches(8, "PBM"))) {
        return IffPicture(header);
    }
    return std::nullopt;
}

std::string FormatExtent(int64_t width, int64_t height) { return IntToStr(width) + " x " + IntToStr(height); }

void DescribePicture(const ListingContext& context, const Picture& picture) {
    std::string details;
    if (picture.width > 0 && picture.height > 0) details = FormatExtent(picture.width, picture.height);
    if (picture.colours > 0)
        details += (details.empty() ? "" : ",  ") + IntToStr(picture.colours) + " colors";
    ShowDescription(context.nameExt + " is a" + std::string(picture.kindText) + " graphic file", details);
}

}  // namespace

bool IdentifyGraphic(const ListingContext& context) {
    const auto picture = Examine(context);
    if (!picture || !context.describeOnly) return false;
    DescribePicture(context, *picture);
    return true;
}

}  // namespace lintel
