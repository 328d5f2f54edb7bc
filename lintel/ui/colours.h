// The colour roles, filled once at start-up from the monochrome or the colour set.
#pragma once

#include <cstdint>

namespace lintel {

using Attribute = uint8_t;
using ColourRole = Attribute;

// The same in both sets.
constexpr Attribute ATTR_NORMAL = 0x07;
constexpr Attribute ATTR_DIM = 0x08;
constexpr Attribute ATTR_BRIGHT = 0x0F;
constexpr Attribute ATTR_REVERSE = 0x70;
// Given to any drawing routine: write the characters and keep the colours on the screen.
constexpr Attribute KEEP_COLOURS = 0x55;

// Whole attributes.
inline ColourRole ListCursor, ListText, MenuText, MenuCursor, MenuCursorLetter, MenuLetter, MenuFrame,
    BarText, BarLetter, KeyText;
// Parts to be added, as in FgRed + BgGray.
inline ColourRole BgBlack, BgBlue, BgGreen, BgCyan, BgRed, BgGray;
inline ColourRole FgBlack, FgBlue, FgRed, FgMagenta, FgGray, FgDarkGray, FgLightBlue, FgLightGreen,
    FgLightCyan, FgLightRed, FgYellow, FgWhite;

inline bool MonoColours = false;

void SelectColourSet();

}  // namespace lintel
