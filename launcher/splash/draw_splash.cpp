// Run by the build: draws the title picture, a shelf of books under the program's name, and writes it to
// standard output as a PCX file of 640 x 480 pixels in 16 colours.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

namespace {

constexpr int width = 640;
constexpr int height = 480;
constexpr int planes = 4;

// The values are indexes into the palette. From first_binding on, the ten colours left are for
// book covers.
enum Colour : uint8_t { night, shadow, paper, gold, dark_wood, wood, first_binding };
constexpr uint32_t palette[] = {0x101C38, 0x080C1C, 0xF8F0D8, 0xE8B848, 0x482810, 0x905828,
                                0xA82830, 0x287850, 0x3060B0, 0xD07028, 0x703880, 0x288898,
                                0x782028, 0x889038, 0xC8A878, 0x586078};
constexpr int bindings = std::size(palette) - first_binding;

// A letter is strokes of the pen, set apart by blanks. Each point is two digits: 0 to 4 across, 0 to 6 down.
const std::map<char, std::string_view> letters = {
    {'A', "062046 1434"},         {'B', "06003041423303 3344453606"},
    {'C', "4130100105163645"},    {'D', "00304145360600"},
    {'E', "40000646 0333"},       {'G', "41301001051636454323"},
    {'H', "0006 4046 0343"},      {'I', "1030 2026 1636"},
    {'K', "0006 400346"},         {'L', "000646"},
    {'M', "0600234046"},          {'O', "103041453616050110"},
    {'R', "06003041423303 2346"}, {'S', "413010010213334445361605"},
    {'T', "0040 2026"},           {'W', "0006234640"},
    {'Y', "002340 2326"},
};

// Starts out as zeros, which is the night colour, so the background needs no drawing.
std::array<std::array<uint8_t, width>, height> canvas;

// The whole rectangle must lie on the canvas: `at` checks where each of its rows starts, not where
// it ends.
void fill(int left, int top, int across, int down, int colour) {
    for (int y = top; y < top + down; ++y) std::fill_n(&canvas.at(y).at(left), across, colour);
}

struct Pen {
    int scale;  // pixels from one point of a letter to the next
    int radius;
    Colour colour;
};

void draw_dot(int x, int y, const Pen& pen) {
    for (int dy = -pen.radius; dy <= pen.radius; ++dy) {
        for (int dx = -pen.radius; dx <= pen.radius; ++dx) {
            // The limit is a little above the square of the radius, which rounds the dot without
            // single pixels sticking out. For radius 2 it is 6: the point (2, 1) gives 5 and is
            // drawn, the corner (2, 2) gives 8 and is not.
            if (dx * dx + dy * dy <= pen.radius * (pen.radius + 1)) fill(x + dx, y + dy, 1, 1, pen.colour);
        }
    }
}

void draw_letter(std::string_view strokes, int left, int top, const Pen& pen) {
    // No line is longer than 6 points along either axis, so a step moves at most one pixel each
    // way and the dots leave no gap.
    const int steps = 6 * pen.scale;
    // The first four digits are the two ends of a line. Dropping two makes its end the next start;
    // a blank behind the first point means that the stroke is over, so the point and the blank go
    // together. "062046 1434" thus draws 06-20, 20-46 and 14-34.
    for (; strokes.size() >= 4; strokes.remove_prefix(strokes[2] == ' ' ? 3 : 2)) {
        for (int step = 0; strokes[2] != ' ' && step <= steps; ++step) {
            const auto along = [&](int axis) {
                const int from = strokes[axis] - '0', to = strokes[axis + 2] - '0';
                return (from * (steps - step) + to * step) * pen.scale / steps;
            };
            draw_dot(left + along(0), top + along(1), pen);
        }
    }
}

void draw_centred(std::string_view text, int top, const Pen& pen) {
    const int pitch = 6 * pen.scale;
    // A letter is 4 points wide with 2 points of space behind it, and the space after the last
    // letter does not count. Ten letters at scale 10 take 600 - 20 = 580 pixels and start at 30.
    int left = (width - static_cast<int>(text.size()) * pitch + 2 * pen.scale) / 2;
    for (const char letter : text) {
        // A letter that the table lacks makes `at` throw, so new wording may need new strokes.
        if (letter != ' ') draw_letter(letters.at(letter), left, top, pen);
        left += pitch;
    }
}

void draw_book(int left, int bottom, int thickness, int tall, int binding) {
    const int top = bottom - tall;
    fill(left, top, thickness, tall, binding);
    for (const int band : {top + 10, top + 17, bottom - 16}) fill(left, band, thickness, 3, gold);
    // Thin books get no label; the narrowest label is 29 - 12 = 17 pixels wide.
    if (thickness > 28) fill(left + 6, top + 34, thickness - 12, 26, paper);
}

void draw_shelf() {
    constexpr int left = 30, right = width - left, top = 236, board = 436, frame = 14;
    fill(left - frame, top - frame, right - left + 2 * frame, board - top + 2 * frame, wood);
    fill(left, top, right - left, board - top, dark_wood);
    for (int book = 0, x = left + 4;; ++book) {
        // Remainders make the books look irregular, yet the same in every build. Thickness runs
        // from 22 to 44, starting 22, 29, 36, 43, 27; height stays below 188, within the 200 rows
        // of the shelf.
        const int thickness = 22 + book * 7 % 23;
        if (x + thickness > right) break;
        draw_book(x, board, thickness, 130 + book * 37 % 58, first_binding + book * 3 % bindings);
        x += thickness + 2;
    }
}

void draw_picture() {
    constexpr std::string_view name = "TOMEWRIGHT";
    // The shadow comes first, lower and with a thicker pen, so that the gold letters cover most of
    // it.
    draw_centred(name, 60, {10, 6, shadow});
    draw_centred(name, 54, {10, 5, gold});
    draw_centred("BOOK LIBRARY RECORDS", 158, {4, 2, paper});
    draw_shelf();
}

std::string pcx_header() {
    std::string header = {10, 5, 1, 1};  // PCX, with a palette, run-length encoded, one bit in each plane
    const auto add_word = [&](int word) {
        // Low byte first: 639 is written as 7F 02.
        header += {static_cast<char>(word), static_cast<char>(word >> 8)};
    };
    // The first four words are the inclusive corners, from which pcx_read_header gets the size
    // back.
    for (const int word : {0, 0, width - 1, height - 1, width, height}) add_word(word);
    for (const uint32_t colour : palette) {
        for (const int shift : {16, 8, 0}) header += static_cast<char>(colour >> shift);
    }
    header += {0, planes};
    add_word(width / 8);
    add_word(1);  // the palette is in colour
    // Fills the unused rest with zeros; the scan lines start at byte 128.
    header.resize(128);
    return header;
}

std::string plane_of_row(int y, int plane) {
    std::string bytes(width / 8, '\0');
    // The leftmost pixel goes to the highest bit: x = 9 is bit 6 of byte 1.
    for (int x = 0; x < width; ++x) bytes[x / 8] |= (canvas[y][x] >> plane & 1) << (7 - x % 8);
    return bytes;
}

std::string run_length_encoded(std::string_view bytes) {
    constexpr int run_bits = 0xC0;
    constexpr size_t longest_run = 63;
    std::string encoded;
    while (!bytes.empty()) {
        // When all the bytes left are equal the search finds nothing and returns the largest
        // size_t, so the remaining size decides.
        const size_t count = std::min({bytes.find_first_not_of(bytes[0]), bytes.size(), longest_run});
        // A single byte with both top bits set would read as a count, so it needs a count of its
        // own: FF becomes C1 FF. Eighty zeros become FF 00 D1 00, runs of 63 and 17.
        if (count > 1 || (bytes[0] & run_bits) == run_bits) encoded += static_cast<char>(run_bits | count);
        encoded += bytes[0];
        bytes.remove_prefix(count);
    }
    return encoded;
}

}  // namespace

int main() {
    draw_picture();
    std::string file = pcx_header();
    for (int y = 0; y < height; ++y) {
        // Encoding plane by plane keeps a run from crossing the end of a scan line, where
        // pcx_decode_line would drop the rest of it.
        for (int plane = 0; plane < planes; ++plane) file += run_length_encoded(plane_of_row(y, plane));
    }
    // A failed write may show up only when the buffer is flushed; either failure gives exit code
    // 1.
    return std::fwrite(file.data(), 1, file.size(), stdout) != file.size() || std::fflush(stdout) != 0;
}
