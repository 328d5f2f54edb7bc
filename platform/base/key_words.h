// BIOS key words: the scan code in the high byte and the character in the low byte, on a US keyboard.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

using KeyWord = uint16_t;

// The bits of the BIOS shift-state byte.
using Modifiers = uint8_t;
constexpr Modifiers SHIFT = 0x02;
constexpr Modifiers CTRL = 0x04;
constexpr Modifiers ALT = 0x08;

enum class Key {
    Esc,
    Enter,
    Tab,
    Backspace,
    Ins,
    Del,
    Home,
    End,
    PgUp,
    PgDn,
    Up,
    Down,
    Left,
    Right,
};

// Each of these gives 0 for a combination that the BIOS does not report.

constexpr KeyWord KeyWordOf(Key key, Modifiers modifiers = 0) {
    struct Words {
        KeyWord plain, shifted, withCtrl;
    };
    constexpr Words WORDS[] = {
        {0x011B, 0x011B, 0x011B},  // Esc
        {0x1C0D, 0x1C0D, 0x1C0A},  // Enter
        {0x0F09, 0x0F00, 0},       // Tab
        {0x0E08, 0x0E08, 0x0E7F},  // Backspace
        {0x5200, 0x5200, 0},       // Ins
        {0x5300, 0x5300, 0},       // Del
        {0x4700, 0x4700, 0x7700},  // Home
        {0x4F00, 0x4F00, 0x7500},  // End
        {0x4900, 0x4900, 0x8400},  // PgUp
        {0x5100, 0x5100, 0x7600},  // PgDn
        {0x4800, 0x4800, 0},       // Up
        {0x5000, 0x5000, 0},       // Down
        {0x4B00, 0x4B00, 0x7300},  // Left
        {0x4D00, 0x4D00, 0x7400},  // Right
    };
    const Words& words = WORDS[static_cast<int>(key)];
    return modifiers & ALT     ? 0
           : modifiers & CTRL  ? words.withCtrl
           : modifiers & SHIFT ? words.shifted
                               : words.plain;
}

constexpr KeyWord FunctionKeyWord(int number, Modifiers modifiers = 0) {
    if (number < 1 || number > 10) return 0;
    const int scanOfF1 = modifiers & ALT ? 0x68 : modifiers & CTRL ? 0x5E : modifiers & SHIFT ? 0x54 : 0x3B;
    return (scanOfF1 + number - 1) << 8;
}

// 0 for a character that no key carries.
constexpr int ScanCodeOf(char character) {
    struct Row {
        int firstScanCode;
        std::string_view plain, shifted;
    };
    constexpr Row ROWS[] = {
        {0x02, "1234567890-=", "!@#$%^&*()_+"},
        {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
        {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
        {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
        {0x39, " ", " "},
    };
    for (const Row& row : ROWS) {
        for (size_t i = 0; i < row.plain.size(); ++i) {
            if (row.plain[i] == character || row.shifted[i] == character) return row.firstScanCode + i;
        }
    }
    return 0;
}

// `character` is the one that the key types, with Shift already applied.
constexpr KeyWord KeyWordOf(char character, Modifiers modifiers = 0) {
    constexpr int LAST_DIGIT_ROW_SCAN = 0x0D;
    constexpr int ALT_DIGIT_ROW_SHIFT = 0x76;
    const int scan = ScanCodeOf(character);
    const auto code = static_cast<uint8_t>(character);
    if (character == ' ' || !(modifiers & (CTRL | ALT))) return scan << 8 | code;
    if (scan == 0) return 0;
    if (modifiers & ALT) return (scan <= LAST_DIGIT_ROW_SCAN ? scan + ALT_DIGIT_ROW_SHIFT : scan) << 8;
    return code >= '@' ? scan << 8 | (code & 0x1F) : 0;
}

}  // namespace pc
