/*
 * Turns a picture into the text and escape sequences that show it, centred, in the terminal.
 * PictureOutput picks a pixel mode from TERM and the terminal's replies, fits the picture into the
 * cells, has chafa draw it and indents each line. Chafa is loaded at run time, so PictureOutput
 * checks Library before anything calls into it; without it, a message takes the picture's place.
 */
#include "platform/host/terminal_graphics.h"

#include <chafa.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/host/loaded_library.h"

namespace host {
namespace {

constexpr const char* CHAFA_LIBRARY = "libchafa.so.0";
constexpr std::string_view DELETE_KITTY_IMAGES = "\x1B_Ga=d\x1B\\";
constexpr CellSize USUAL_CELL{10, 20};
// xterm cuts off a larger sixel image.
constexpr int LONGEST_SIXEL_EDGE = 1000;

// It brings the functions of glib with it.
void* Library() {
    // Loaded on the first call only; a failure is remembered as null and not tried again.
    static void* const library = dlopen(CHAFA_LIBRARY, RTLD_NOW);
    return library;
}

std::string_view TerminalName() {
    const char* name = std::getenv("TERM");
    return name ? name : "";
}

ChafaPixelMode PixelModeOf(const TerminalReplies& replies) {
    // The name decides before the sixel reply does; symbols are left for terminals with neither.
    if (TerminalName() == "xterm-kitty" || TerminalName() == "xterm-ghostty") return CHAFA_PIXEL_MODE_KITTY;
    return replies.sixel ? CHAFA_PIXEL_MODE_SIXELS : CHAFA_PIXEL_MODE_SYMBOLS;
}

ChafaCanvasMode ColoursOf(ChafaPixelMode pixelMode, bool trueColour) {
    if (trueColour || pixelMode != CHAFA_PIXEL_MODE_SYMBOLS) return CHAFA_CANVAS_MODE_TRUECOLOR;
    return TerminalName() == "linux" ? CHAFA_CANVAS_MODE_INDEXED_16_8 : CHAFA_CANVAS_MODE_INDEXED_240;
}

// The cells that the picture covers when it keeps its proportions.
TerminalSize Fitted(const Picture& picture, TerminalSize size, CellSize cell, ChafaPixelMode pixelMode) {
    int rows = size.rows - 1;
    int cols = size.cols;
    if (pixelMode == CHAFA_PIXEL_MODE_SIXELS) {
        rows = std::min(rows, LONGEST_SIXEL_EDGE / cell.height);
        cols = std::min(cols, LONGEST_SIXEL_EDGE / cell.width);
    }
    // Columns per row of the same proportions. For 320 x 240 square pixels and cells 10 wide and
    // 20 high it is 2.67: in 80 x 25, 24 rows are free, 80 columns would allow 30, so the picture
    // gets 24 rows and 64 columns.
    const double colsPerRow =
        double(picture.width) * cell.height / (picture.height * picture.pixelHeight * cell.width);
    rows = std::max(std::min(rows, static_cast<int>(cols / colsPerRow)), 1);
    return {rows, std::max(std::min(cols, static_cast<int>(std::lround(rows * colsPerRow))), 1)};
}

ChafaCanvas* NewCanvas(TerminalSize area, CellSize cell, ChafaPixelMode pixelMode, bool trueColour) {
    // The console's font has only the half blocks.
    ChafaSymbolMap* symbols = LOADED(chafa_symbol_map_new)();
    const int blocks = CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID | CHAFA_SYMBOL_TAG_HALF |
                       (TerminalName() == "linux" ? 0 : CHAFA_SYMBOL_TAG_QUAD);
    LOADED(chafa_symbol_map_add_by_tags)(symbols, static_cast<ChafaSymbolTags>(blocks));

    ChafaCanvasConfig* config = LOADED(chafa_canvas_config_new)();
    LOADED(chafa_canvas_config_set_geometry)(config, area.cols, area.rows);
    LOADED(chafa_canvas_config_set_cell_geometry)(config, cell.width, cell.height);
    LOADED(chafa_canvas_config_set_pixel_mode)(config, pixelMode);
    LOADED(chafa_canvas_config_set_canvas_mode)(config, ColoursOf(pixelMode, trueColour));
    LOADED(chafa_canvas_config_set_symbol_map)(config, symbols);
    LOADED(chafa_canvas_config_set_optimizations)(config, CHAFA_OPTIMIZATION_REUSE_ATTRIBUTES);
    ChafaCanvas* canvas = LOADED(chafa_canvas_new)(config);
    // The canvas keeps what it needs of the configuration and the symbols, so both references are
    // dropped here. The canvas itself is the caller's to free.
    LOADED(chafa_canvas_config_unref)(config);
    LOADED(chafa_symbol_map_unref)(symbols);
    return canvas;
}

// Frees the canvas.
std::string Print(const Picture& picture, ChafaCanvas* canvas) {
    // The pixels are handed over as packed bytes, three to a pixel and width * 3 to a row, so Rgb
    // must have no padding.
    static_assert(sizeof(Rgb) == 3);
    const auto draw = LOADED(chafa_canvas_draw_all_pixels);
    draw(canvas, CHAFA_PIXEL_RGB8, &picture.pixels[0].red, picture.width, picture.height, picture.width * 3);
    GString* printed = LOADED(chafa_canvas_print)(canvas, nullptr);
    // Copied first, as g_string_free with true frees the characters too.
    std::string text(printed->str, printed->len);
    LOADED(g_string_free)(printed, true);
    LOADED(chafa_canvas_unref)(canvas);
    return text;
}

}  // namespace

std::string PictureOutput(const Picture& picture, TerminalSize size, const TerminalReplies& replies,
                          bool trueColour) {
    if (!Library()) return std::string("Pictures cannot be shown without ") + CHAFA_LIBRARY;
    const ChafaPixelMode pixelMode = PixelModeOf(replies);
    // The terminal's own reply comes first, then the cell size found with the terminal's size,
    // then the usual one.
    const CellSize cell = replies.cell.value_or(size.cell.value_or(USUAL_CELL));
    const TerminalSize area = Fitted(picture, size, cell, pixelMode);
    const std::string indent =
        "\x1B[" + std::to_string((size.cols - area.cols) / 2 + 1) + 'G';  // to a column

    // Kitty keeps images apart from the text, so an earlier one would stay if it were not deleted.
    std::string out = std::string(pixelMode == CHAFA_PIXEL_MODE_KITTY ? DELETE_KITTY_IMAGES : "") + indent;
    for (const char byte : Print(picture, NewCanvas(area, cell, pixelMode, trueColour))) {
        out += byte;
        // A new line starts at the left edge, so each needs the indent again: 64 columns of 80
        // start at column 9.
        if (byte == '\n') out += indent;
    }
    return out;
}

}  // namespace host
