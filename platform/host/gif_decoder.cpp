/*
 * Decodes the first image of a GIF with giflib and passes it to the sink row by row. ReadBytes
 * feeds the library from the byte source, and SkipToFirstImage has to run before the size and the
 * palette can be read. On a broken file the sink keeps the rows that it has already been given.
 */
#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/host/picture_decoders.h"

namespace host {
namespace {

struct Pass {
    int firstRow, step;
};

// The source may return less than was asked for, so it is asked again until `count` is reached. An
// empty piece means the end, and the short total tells giflib.
int ReadBytes(GifFileType* gif, GifByteType* buffer, int count) {
    const ByteSource& source = *static_cast<const ByteSource*>(gif->UserData);
    int done = 0;
    while (done < count) {
        const std::string_view bytes = source(count - done);
        if (bytes.empty()) break;
        std::ranges::copy(bytes, buffer + done);
        done += static_cast<int>(bytes.size());
    }
    return done;
}

bool SkipToFirstImage(GifFileType* gif) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    while (DGifGetRecordType(gif, &type) == GIF_OK && type == EXTENSION_RECORD_TYPE) {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
        // An extension has to be read up to its null block before the next record can be.
        while (block) {
            if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
        }
    }
    return type == IMAGE_DESC_RECORD_TYPE && DGifGetImageDesc(gif) == GIF_OK;
}

std::vector<Rgb> PaletteOf(const GifFileType& gif) {
    // The image's own colours go before those shared by the whole file.
    const ColorMapObject* map = gif.Image.ColorMap ? gif.Image.ColorMap : gif.SColorMap;
    if (!map) return {{0, 0, 0}, {255, 255, 255}};
    std::vector<Rgb> palette;
    for (const GifColorType& colour : std::span(map->Colors, map->ColorCount)) {
        palette.push_back({colour.Red, colour.Green, colour.Blue});
    }
    return palette;
}

}  // namespace

bool DecodeGif(const ByteSource& source, PictureSink& sink) {
    const auto close = [](GifFileType* gif) { DGifCloseFile(gif, nullptr); };
    int error = 0;
    const std::unique_ptr<GifFileType, decltype(close)> gif(
        DGifOpen(const_cast<ByteSource*>(&source), ReadBytes, &error));
    if (!gif || !SkipToFirstImage(gif.get())) return false;
    const GifImageDesc& image = gif->Image;
    // The palette is a temporary that lasts only for this call, so a sink has to copy the colours
    // it needs later.
    if (!sink.Begin(image.Width, image.Height, PaletteOf(*gif))) return false;

    // Interlaced rows come in four passes: with a height of 10 these are 0 and 8, then 4, then 2
    // and 6, then the odd ones.
    const auto passes =
        image.Interlace ? std::vector<Pass>{{0, 8}, {4, 8}, {2, 4}, {1, 2}} : std::vector<Pass>{{0, 1}};
    std::string row(image.Width, '\0');
    for (const Pass& pass : passes) {
        for (int y = pass.firstRow; y < image.Height; y += pass.step) {
            if (DGifGetLine(gif.get(), reinterpret_cast<GifPixelType*>(row.data()), image.Width) != GIF_OK) {
                return false;
            }
            sink.PutRow(y, row);
        }
    }
    return true;
}

}  // namespace host
