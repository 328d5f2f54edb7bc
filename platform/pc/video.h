// The display adapter in its text modes. Rows and columns count from 1.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/host/console.h"

namespace pc {

using host::Cell;
using host::TEXT_COLUMNS;

enum class Adapter { Mono, Cga, Mcga, Ega, Vga };

// The BIOS mode in the low byte, plus SMALL_FONT for 43 or 50 rows.
using TextMode = uint16_t;
constexpr TextMode MODE_COLOUR_TEXT = 3;
constexpr TextMode MODE_MONO_TEXT = 7;
constexpr TextMode SMALL_FONT = 0x100;

struct CursorShape {
    uint8_t startLine = 6;
    uint8_t endLine = 7;
    bool operator==(const CursorShape&) const = default;
};

struct CursorPosition {
    int row = 1;
    int col = 1;
};

Adapter DisplayAdapter();

// Clears the screen and shows the cursor. The number of rows is what font and terminal allow.
void SetTextMode(TextMode mode);
// SMALL_FONT is set only when more than 25 rows are shown.
TextMode GetTextMode();
int TextRows();

// The cells of the screen, row by row.
std::span<Cell> TextBuffer();

void SetCursorShape(CursorShape shape);
CursorShape GetCursorShape();
void SetCursorPosition(CursorPosition position);
CursorPosition GetCursorPosition();

// Console output at the cursor: CR and LF move it, long lines wrap and the screen scrolls.
void WriteTeletype(std::string_view text, uint8_t attribute);
void ClearScreen(uint8_t attribute);

const host::Screen& ShownScreen();
// The same, but cheap: a picture that is being drawn is not brought up to date.
const host::Screen& ScreenInProgress();
void ResetVideo(Adapter adapter);

}  // namespace pc
