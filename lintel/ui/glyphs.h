// The characters of code page 437 that screens are drawn with.
#pragma once

namespace lintel {

constexpr char GLYPH_DIAMOND = '\x04';
constexpr char GLYPH_RIGHT_TRIANGLE = '\x10';
constexpr char GLYPH_UP_ARROW = '\x18';
constexpr char GLYPH_DOWN_ARROW = '\x19';
constexpr char GLYPH_RIGHT_ARROW = '\x1A';
constexpr char GLYPH_LEFT_ARROW = '\x1B';
constexpr char GLYPH_UP_TRIANGLE = '\x1E';
constexpr char GLYPH_DOWN_TRIANGLE = '\x1F';

constexpr char GLYPH_MEDIUM_SHADE = '\xB1';
constexpr char GLYPH_DARK_SHADE = '\xB2';

constexpr char GLYPH_VERTICAL = '\xB3';
constexpr char GLYPH_HORIZONTAL = '\xC4';
constexpr char GLYPH_LEFT_TEE = '\xC3';
constexpr char GLYPH_TOP_LEFT = '\xDA';
constexpr char GLYPH_TOP_RIGHT = '\xBF';
constexpr char GLYPH_BOTTOM_LEFT = '\xC0';
constexpr char GLYPH_BOTTOM_RIGHT = '\xD9';

constexpr char GLYPH_FULL_BLOCK = '\xDB';
constexpr char GLYPH_LOWER_HALF = '\xDC';
constexpr char GLYPH_LEFT_HALF = '\xDD';
constexpr char GLYPH_RIGHT_HALF = '\xDE';
constexpr char GLYPH_UPPER_HALF = '\xDF';

constexpr char GLYPH_MIDDLE_DOT = '\xFA';
constexpr char GLYPH_CHECK_MARK = '\xFB';
constexpr char GLYPH_SQUARE = '\xFE';

}  // namespace lintel
