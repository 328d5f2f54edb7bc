// Small operations on text: case, trimming, columns, searching, and numbers, dates and times as text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/names.h"
#include "platform/dos/clock.h"

namespace lintel {

using dos::UpperCase;

constexpr int Length(std::string_view text) { return static_cast<int>(text.size()); }
// The first `count` characters.
std::string Left(std::string_view text, int count);

std::string ProperCase(std::string_view text);
std::string RepeatChar(char character, int count);
std::string RemoveChar(std::string text, char character);
std::string ReplaceChar(std::string text, char old, char replacement);
std::string TrimLeading(std::string_view text, char character = ' ');
std::string TrimTrailing(std::string_view text, char character = ' ');

// Exactly `width` characters. PadLeft cuts a longer text at the front, the others at the end.
std::string PadRight(std::string_view text, char fill, int width);
std::string PadCentre(std::string_view text, char fill, int width);
std::string PadLeft(std::string_view text, char fill, int width);

// Positions count from 1; 0 is "not found".
int PosFrom(int start, std::string_view pattern, std::string_view text);
int LastPos(std::string_view pattern, std::string_view text);

std::string IntToStr(int64_t number);
// A whole decimal number, with leading blanks and a sign allowed.
std::optional<int64_t> StrToInt(std::string_view text);
// At least `width` characters: a number is never cut.
std::string RightAligned(int64_t number, int width, char fill = ' ');
// Right-aligned in `width`, and then one longer for each comma.
std::string FormatThousands(int64_t number, int width = 0);
std::string HexDigits(uint64_t value, int digits);

// 03/07/1994 and 09:05
std::string FormatDate(dos::PackedTime time);
std::string FormatTime(dos::PackedTime time);

}  // namespace lintel
