/*
 * Builds new strings from old ones, and converts numbers and packed times to text. The padding
 * functions rest on Left and RepeatChar, which take a negative count as 0, so lengths can be
 * subtracted without a test for text that is too long.
 */
#include "lintel/ui/text.h"

#include "platform/base/names.h"

#include <algorithm>
#include <charconv>

namespace lintel {
namespace {

// Fills width places with the last digits of a number that is not negative.
void PutDigits(char* at, int number, int width) {
    for (int i = width - 1; i >= 0; --i, number /= 10) at[i] = static_cast<char>('0' + number % 10);
}

}  // namespace

std::string Left(std::string_view text, int count) { return std::string(text.substr(0, std::max(count, 0))); }

// A letter after a blank, quote or opening bracket is raised and the others are lowered: "o'NEIL
// (jr)" becomes "O'Neil (Jr)".
std::string ProperCase(std::string_view text) {
    constexpr std::string_view WORD_BREAKS = " '\"([<{";
    std::string result;
    bool startOfWord = true;
    for (const char c : text) {
        result += startOfWord ? UpperCase(c) : dos::LowerCase(c);
        startOfWord = dos::IsOneOf(c, WORD_BREAKS);
    }
    return result;
}

std::string RepeatChar(char character, int count) { return std::string(std::max(count, 0), character); }

std::string RemoveChar(std::string text, char character) {
    std::erase(text, character);
    return text;
}

std::string ReplaceChar(std::string text, char old, char replacement) {
    std::ranges::replace(text, old, replacement);
    return text;
}

std::string TrimLeading(std::string_view text, char character) {
    // When there is nothing but this character the search gives npos. It is limited to the length,
    // as substr throws on a start beyond the end.
    return std::string(text.substr(std::min(text.find_first_not_of(character), text.size())));
}

std::string TrimTrailing(std::string_view text, char character) {
    // npos + 1 wraps to 0, so a text of nothing but this character becomes empty.
    return std::string(text.substr(0, text.find_last_not_of(character) + 1));
}

std::string PadRight(std::string_view text, char fill, int width) {
    return Left(text, width) + RepeatChar(fill, width - Length(text));
}

std::string PadCentre(std::string_view text, char fill, int width) {
    // An odd place goes to the right: "abc" in 6 gets one fill character before it and two after.
    return PadRight(RepeatChar(fill, (width - Length(text)) / 2).append(text), fill, width);
}

std::string PadLeft(std::string_view text, char fill, int width) {
    // A text that is too long gets no fill and loses its front: "12345" in 3 starts at offset 2
    // and leaves "345".
    return RepeatChar(fill, width - Length(text))
        .append(text.substr(std::clamp(Length(text) - width, 0, Length(text))));
}

int PosFrom(int start, std::string_view pattern, std::string_view text) {
    // A failed find gives npos, and adding 1 wraps it to 0. A start below 1 searches from the
    // beginning.
    return pattern.empty() ? 0 : static_cast<int>(text.find(pattern, std::max(start, 1) - 1) + 1);
}

int LastPos(std::string_view pattern, std::string_view text) {
    return pattern.empty() ? 0 : static_cast<int>(text.rfind(pattern) + 1);
}

std::string IntToStr(int64_t number) { return std::to_string(number); }

std::optional<int64_t> StrToInt(std::string_view text) {
    std::string digits = TrimLeading(text);
    // from_chars takes a minus but no plus, so the plus is dropped; "+-5" keeps it and is refused.
    if (digits.starts_with('+') && !digits.starts_with("+-")) digits.erase(0, 1);
    int64_t number = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    // Anything after the digits, blanks included, and a value beyond 64 bits give nullopt.
    return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

std::string RightAligned(int64_t number, int width, char fill) {
    // The longest value has 19 digits and a sign.
    char digits[24];
    const int length =
        static_cast<int>(std::to_chars(std::begin(digits), std::end(digits), number).ptr - digits);
    std::string text(std::max(width - length, 0), fill);
    text.append(digits, length);
    return text;
}

std::string FormatThousands(int64_t number, int width) {
    std::string text = RightAligned(number, width);
    // 1234567 gets commas at 4 and then at 1. The digit test stops at padding or a minus sign, so
    // -123456 becomes -123,456.
    for (int at = Length(text) - 3; at > 0 && dos::IsDigit(text[at - 1]); at -= 3) text.insert(at, 1, ',');
    return text;
}

std::string HexDigits(uint64_t value, int digits) {
    std::string text = RepeatChar('0', digits);
    // Higher digits that do not fit are dropped: 0x1A2B in 2 digits is 2B.
    for (int at = digits - 1; at >= 0; --at, value /= 16) text[at] = "0123456789ABCDEF"[value % 16];
    return text;
}

std::string FormatDate(dos::PackedTime time) {
    const dos::DateTime date = dos::UnpackTime(time);
    std::string text = "00/00/0000";
    PutDigits(&text[0], date.month, 2);
    PutDigits(&text[3], date.day, 2);
    PutDigits(&text[6], date.year, 4);
    return text;
}

std::string FormatTime(dos::PackedTime time) {
    const dos::DateTime clock = dos::UnpackTime(time);
    std::string text = "00:00";
    PutDigits(&text[0], clock.hour, 2);
    PutDigits(&text[3], clock.minute, 2);
    return text;
}

}  // namespace lintel
