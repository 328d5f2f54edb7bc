/*
 * Converts between code page 437 and UTF-8 through one table, indexed by character. Going out,
 * characters from 0x80 up are looked up and packed into two or three bytes; coming in, sequences
 * are unpacked and searched for in the table's upper half. The decoder accepts malformed bytes and
 * puts small squares in their place, so a caller that must know whether a text is UTF-8 has to ask
 * IsUtf8 first.
 */
#include "platform/base/code_page.h"

#include <algorithm>
#include <bit>

namespace pc {
namespace {

constexpr char SMALL_SQUARE = '\xFE';

constexpr std::u16string_view GLYPHS =
    u" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    u" !\"#$%&'()*+,-./0123456789:;<=>?"
    u"@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    u"`abcdefghijklmnopqrstuvwxyz{|}~⌂"
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    u"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    u"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(GLYPHS.size() == 256);

constexpr bool IsAscii(char32_t codePoint) { return codePoint < 0x80; }

}  // namespace

void AppendGlyph(std::string& utf8, char character) {
    const char16_t glyph = GLYPHS[static_cast<unsigned char>(character)];
    const auto trailing = [](int bits) { return static_cast<char>(0x80 | (bits & 0x3F)); };
    if (IsAscii(glyph)) {
        utf8 += static_cast<char>(glyph);
    } else if (glyph < 0x800) {
        // Character 0x82 is U+00E9 and becomes C3 A9.
        utf8 += {static_cast<char>(0xC0 | glyph >> 6), trailing(glyph)};
    } else {
        utf8 += {static_cast<char>(0xE0 | glyph >> 12), trailing(glyph >> 6), trailing(glyph)};
    }
}

std::string ToUtf8(std::string_view text) {
    std::string utf8;
    for (const char c : text) {
        if (IsAscii(static_cast<unsigned char>(c))) {
            utf8 += c;
        } else {
            AppendGlyph(utf8, c);
        }
    }
    return utf8;
}

std::string FromUtf8(std::string_view utf8) {
    std::string text;
    while (!utf8.empty()) {
        const size_t length = std::min(Utf8Length(utf8[0]), utf8.size());
        char32_t codePoint = static_cast<unsigned char>(utf8[0]);
        // Strips the length bits from the lead byte: the mask is 0x1F for two bytes, 0x0F for
        // three and 0x07 for four.
        if (length > 1) codePoint &= 0x7F >> length;
        for (size_t i = 1; i < length; ++i) codePoint = codePoint << 6 | (utf8[i] & 0x3F);
        // Malformed input must not turn into ASCII.
        const bool malformed = IsAscii(codePoint) != (length == 1);
        text += malformed ? SMALL_SQUARE : FromUnicode(codePoint);
        utf8.remove_prefix(length);
    }
    return text;
}

char FromUnicode(char32_t codePoint) {
    if (IsAscii(codePoint)) return static_cast<char>(codePoint);
    // Starts past the control codes, so that a smiley becomes a square and not character 1.
    const auto found = std::find(GLYPHS.begin() + 0x80, GLYPHS.end(), codePoint);
    return found == GLYPHS.end() ? SMALL_SQUARE : static_cast<char>(found - GLYPHS.begin());
}

size_t Utf8Length(char lead) {
    const int ones = std::countl_one(static_cast<unsigned char>(lead));
    return ones >= 2 && ones <= 4 ? ones : 1;
}

bool IsUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const unsigned char lead = bytes[0];
        // C0 and C1 could only begin overlong forms of ASCII, and bytes above F4 lie beyond
        // U+10FFFF.
        if (!IsAscii(lead) && (lead < 0xC2 || lead > 0xF4)) return false;
        const std::string_view sequence = bytes.substr(0, Utf8Length(bytes[0]));
        if (!std::ranges::all_of(sequence.substr(1), [](char c) { return (c & 0xC0) == 0x80; })) return false;
        bytes.remove_prefix(sequence.size());
    }
    return true;
}

}  // namespace pc
