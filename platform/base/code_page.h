// Code page 437, with the glyphs that the screen shows for the control codes.
#pragma once

#include <string>
#include <string_view>

namespace pc {

// Appends the glyph of a screen character in UTF-8; never a control code.
void AppendGlyph(std::string& utf8, char character);

// ASCII stays as it is, control codes included.
std::string ToUtf8(std::string_view text);
// What the code page lacks becomes a small square.
std::string FromUtf8(std::string_view utf8);
char FromUnicode(char32_t codePoint);

// The number of bytes of the UTF-8 sequence that starts with `lead`.
size_t Utf8Length(char lead);
// Whether the bytes form UTF-8 sequences; plain ASCII does. The last may be cut short, as in a sample.
bool IsUtf8(std::string_view bytes);

}  // namespace pc
