// What is known of a terminal's size and of what it can show.
#pragma once

#include <optional>

namespace host {

// In pixels.
struct CellSize {
    int width = 0;
    int height = 0;

    // Nothing for a size that no terminal has.
    std::optional<CellSize> IfPlausible() const {
        constexpr int LARGEST = 200;
        if (width < 1 || height < 1 || width > LARGEST || height > LARGEST) return std::nullopt;
        return *this;
    }
};

struct TerminalSize {
    int rows = 0;
    int cols = 0;
    std::optional<CellSize> cell;
};

// What the terminal has said of itself when asked.
struct TerminalReplies {
    bool complete = false;
    bool sixel = false;
    std::optional<CellSize> cell;
};

}  // namespace host
