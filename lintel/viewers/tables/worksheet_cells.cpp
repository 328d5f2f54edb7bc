#include "lintel/viewers/tables/worksheet_cells.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <string_view>

#include "lintel/ui/text.h"

namespace lintel {
namespace {

constexpr int CELL_WIDTH = 14;
constexpr char NO_ROOM_MARK = '*';

enum : CellFormat {
    FIXED = 0x00,
    SCIENTIFIC = 0x10,
    CURRENCY = 0x20,
    PERCENT = 0x30,
    WITH_COMMAS = 0x40,
    FIRST_SPECIAL = 0x70,
    GENERAL = 0x71,
    FULL_DATE = 0x72,
    MONTH_AND_DAY = 0x73,
    MONTH_AND_YEAR = 0x74,
    HIDDEN = 0x76,
    FULL_TIME = 0x77,
    SHORT_TIME = 0x78,
};

constexpr char LEFT_ALIGNED = '\'';
constexpr char RIGHT_ALIGNED = '"';
constexpr char CENTRED = '^';
constexpr char REPEATED = '\\';

struct Pattern {
    CellFormat format;
    std::string_view parts;
};
constexpr Pattern DATE_PATTERNS[] = {
    {FULL_DATE, "M/D/Y"}, {0x79, "M/D/Y"},         {0x7A, "M/D/Y"},      {MONTH_AND_DAY, "M/D"},
    {0x55, "M/D"},        {MONTH_AND_YEAR, "M/Y"}, {FULL_TIME, "h:m:s"}, {0x7B, "h:m:s"},
    {0x7C, "h:m:s"},      {SHORT_TIME, "h:m"},
};

// Dates are counted in days from the end of 1899.
constexpr double SERIAL_OF_1970 = 25569;
constexpr double SERIAL_OF_10000 = 2958466;

dos::DateTime DateFromSerial(double serial) {
    // A whole second must not come out as the end of the one before.
    constexpr double LOST_PRECISION = 0.05;
    const double seconds = std::floor((serial - SERIAL_OF_1970) * 24 * 60 * 60 + LOST_PRECISION);
    return dos::ToDateTime(std::chrono::seconds(static_cast<int64_t>(seconds)));
}

std::string FormatMoment(const dos::DateTime& time, std::string_view parts) {
    constexpr std::string_view LETTERS = "YMDhms";
    const int values[] = {time.year, time.month, time.day, time.hour, time.minute, time.second};
    std::string text;
    for (const char part : parts) {
        const size_t index = LETTERS.find(part);
        text += index == std::string_view::npos ? std::string{part} : RightAligned(values[index], 2, '0');
    }
    return text;
}

// A number stands for the shortest decimal that reads back as it, as typed into the worksheet; a half there
// is rounded away from zero, whatever bits the binary number has beyond it.
std::string FormatFixed(double value, int decimals) {
    // Enough for the longest such decimal of any finite number.
    char digits[400];
    std::string text(digits,
                     std::to_chars(digits, std::end(digits), std::abs(value), std::chars_format::fixed).ptr);
    if (text.find('.') == std::string::npos) text += '.';
    // The one digit after those that are shown decides.
    text.resize(text.find('.') + decimals + 2, '0');
    bool carry = text.back() >= '5';
    text.pop_back();
    for (auto digit = text.rbegin(); carry && digit != text.rend(); ++digit) {
        if (*digit == '.') continue;
        carry = *digit == '9';
        *digit = carry ? '0' : static_cast<char>(*digit + 1);
    }
    if (carry) text.insert(0, 1, '1');
    if (decimals == 0) text.pop_back();
    return std::signbit(value) ? '-' + text : text;
}

std::string NumberText(double value, CellFormat format) {
    if (format == HIDDEN) return RepeatChar(' ', CELL_WIDTH);
    const auto pattern = std::ranges::find(DATE_PATTERNS, format, &Pattern::format);
    const bool isMoment = pattern != std::end(DATE_PATTERNS);
    if (isMoment && value >= 0 && value < SERIAL_OF_10000) {
        return PadRight(FormatMoment(DateFromSerial(value), pattern->parts), ' ', CELL_WIDTH);
    }
    if (!std::isfinite(value)) return RepeatChar(NO_ROOM_MARK, CELL_WIDTH);
    const std::string digits = FormatFixed(value, format < FIRST_SPECIAL ? format & 0x0F : 2);
    // A number is never cut to fit.
    if (Length(digits) > CELL_WIDTH) return RepeatChar(NO_ROOM_MARK, CELL_WIDTH);
    return RepeatChar(' ', CELL_WIDTH - Length(digits)) + digits;
}

}  // namespace

CellFormat FormatFromWord(uint16_t word) {
    constexpr uint16_t HIDDEN_BIT = 0x2000;
    constexpr CellFormat KINDS[16] = {
        GENERAL,       FIXED,          SCIENTIFIC, CURRENCY, WITH_COMMAS, PERCENT,   FULL_DATE, FULL_DATE,
        MONTH_AND_DAY, MONTH_AND_YEAR, SHORT_TIME, GENERAL,  SHORT_TIME,  FULL_TIME, FULL_DATE, GENERAL};
    const CellFormat kind = word & HIDDEN_BIT ? CellFormat{HIDDEN} : KINDS[word & 0x0F];
    const int decimals = kind < FIRST_SPECIAL ? word >> 4 & 0x0F : 0;
    return PROTECTED_CELL | kind | decimals;
}

double ConvertDoubleToReal(uint64_t bits) {
    constexpr int SMALLEST_EXPONENT = -128;
    const double value = std::bit_cast<double>(bits);
    const int exponent = static_cast<int>(bits >> 52 & 0x7FF) - 1023;
    return std::isnan(value) || exponent < SMALLEST_EXPONENT ? 0 : value;
}

std::string FormatNumberCell(double value, CellFormat format) {
    return LEFT_ALIGNED + NumberText(value, format & ~PROTECTED_CELL);
}

std::string AlignLabel(std::string label) {
    if (label.empty()) return label;
    const char prefix = label[0];
    label.erase(0, 1);
    // Some products write a second prefix, or a length byte, in front of the text.
    if (label.starts_with(LEFT_ALIGNED) || label.starts_with(RIGHT_ALIGNED) || label.starts_with(CENTRED)) {
        label.erase(0, 1);
    }
    if (!label.empty() && (static_cast<uint8_t>(label[0]) < ' ' || label[0] == '\xFF')) label.erase(0, 1);

    const bool leavesRoom = Length(label) + 1 < CELL_WIDTH;
    if (prefix == CENTRED && leavesRoom) return PadCentre(label, ' ', CELL_WIDTH);
    if (prefix == RIGHT_ALIGNED && leavesRoom) return PadLeft(label, ' ', CELL_WIDTH);
    if (prefix == REPEATED && !label.empty()) return RepeatChar(label[0], CELL_WIDTH);
    return label;
}

}  // namespace lintel
