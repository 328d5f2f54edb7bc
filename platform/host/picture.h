// What a monitor shows in a graphics mode.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

struct Picture {
    int width = 0;
    int height = 0;
    int pixelHeight = 1;  // as a multiple of a pixel's width
    std::vector<Rgb> pixels;

    const Rgb& At(int x, int y) const { return pixels[y * width + x]; }
};

}  // namespace host
