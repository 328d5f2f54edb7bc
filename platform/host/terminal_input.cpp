/*
 * Decodes the terminal's byte stream into key events, mouse events and answers about the terminal
 * itself. Bytes gather in held_, and Feed takes one item at a time from its front until Decode
 * returns 0 for an unfinished one, whose bytes wait for the next call. Decode sends plain
 * characters one way and control sequences the other; key words all pass through AddKey and mouse
 * reports through DecodeMouse. When nothing more arrives, GiveUp settles what a held ESC meant.
 * Both paths share mouse_, because a key or a press may first have to report a release that was
 * lost.
 */
#include "platform/host/terminal_input.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "platform/base/code_page.h"
#include "platform/base/names.h"

namespace host {
namespace {

using pc::FunctionKeyWord;
using pc::Key;
using pc::KeyWord;
using pc::KeyWordOf;
using pc::Modifiers;

constexpr char ESC = '\x1B';
constexpr char DEL = '\x7F';
constexpr size_t LONGEST_SEQUENCE = 64;

using Parameters = std::array<int, 3>;

// The numbers between the semicolons; whatever follows a colon is a refinement that is not needed.
Parameters ParseParameters(std::string_view text) {
    Parameters values{};
    for (int& value : values) {
        // from_chars leaves the value at 0 when there is no digit or the number is too large. So
        // "1;5" gives 1, 5, 0 and "97:65;2" gives 97, 2, 0.
        std::from_chars(text.data(), text.data() + text.size(), value);
        const size_t separator = text.find(';');
        text.remove_prefix(separator == std::string_view::npos ? text.size() : separator + 1);
    }
    return values;
}

// The parameter is one more than the sum of Shift 1, Alt 2 and Ctrl 4.
Modifiers ModifiersOf(int parameter) {
    // A missing parameter is 0 and counts as 1, no modifiers. 6 leaves 5, which is Shift and Ctrl;
    // higher bits are dropped.
    const int bits = std::max(parameter, 1) - 1;
    return (bits & 1 ? pc::SHIFT : 0) | (bits & 2 ? pc::ALT : 0) | (bits & 4 ? pc::CTRL : 0);
}

// CSI or SS3 followed by a letter.
KeyWord KeyOfLetter(char letter, Modifiers modifiers) {
    switch (letter) {
        case 'A': return KeyWordOf(Key::Up, modifiers);
        case 'B': return KeyWordOf(Key::Down, modifiers);
        case 'C': return KeyWordOf(Key::Right, modifiers);
        case 'D': return KeyWordOf(Key::Left, modifiers);
        case 'F': return KeyWordOf(Key::End, modifiers);
        case 'H': return KeyWordOf(Key::Home, modifiers);
        case 'Z': return KeyWordOf(Key::Tab, pc::SHIFT);
        // P to S are F1 to F4. Any other letter gives 0, which AddKey ignores.
        default: return letter >= 'P' && letter <= 'S' ? FunctionKeyWord(letter - 'P' + 1, modifiers) : 0;
    }
}

// CSI number ~
KeyWord KeyOfNumber(int number, Modifiers modifiers) {
    // Numbers 1 to 8 index this table, so 1 and 7 are both Home, 4 and 8 both End.
    constexpr Key EDITING_KEYS[] = {Key::Home, Key::Ins,  Key::Del,  Key::End,
                                    Key::PgUp, Key::PgDn, Key::Home, Key::End};
    // The place in the table is the number of the function key, which bridges the gap at 16: 17
    // stands sixth and is F6.
    constexpr std::array FUNCTION_KEYS = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21};
    // Place 1 is again F1, but with Shift added: 25 is Shift-F1 and 34 is Shift-F8.
    constexpr std::array CONSOLE_SHIFTED_FUNCTION_KEYS = {25, 26, 28, 29, 31, 32, 33, 34};
    if (number >= 1 && number <= std::ssize(EDITING_KEYS)) {
        return KeyWordOf(EDITING_KEYS[number - 1], modifiers);
    }
    const auto placeIn = [number](const auto& table) {
        const auto found = std::ranges::find(table, number);
        // Places count from 1, so that 0 can mean that the number is not in the table.
        return found == table.end() ? 0 : static_cast<int>(found - table.begin()) + 1;
    };
    if (const int place = placeIn(FUNCTION_KEYS)) return FunctionKeyWord(place, modifiers);
    return FunctionKeyWord(placeIn(CONSOLE_SHIFTED_FUNCTION_KEYS), modifiers | pc::SHIFT);
}

// The kitty protocol numbers the keypad in the private-use area of Unicode.
KeyWord KeyOfKeypad(int code, Modifiers modifiers) {
    constexpr int FIRST_CHARACTER = 57399;
    constexpr std::string_view CHARACTERS = "0123456789./*-+\r=,";
    constexpr Key MOVEMENTS[] = {Key::Left, Key::Right, Key::Up,  Key::Down, Key::PgUp,
                                 Key::PgDn, Key::Home,  Key::End, Key::Ins,  Key::Del};
    const int index = code - FIRST_CHARACTER;
    // The movement keys follow the 18 characters: 57399 is '0', 57414 is Enter, and 57417 has
    // movement 0, which is Left.
    const int movement = index - static_cast<int>(CHARACTERS.size());
    if (index < 0 || movement >= std::ssize(MOVEMENTS)) return 0;
    if (movement >= 0) return KeyWordOf(MOVEMENTS[movement], modifiers);
    return CHARACTERS[index] == '\r' ? KeyWordOf(Key::Enter, modifiers)
                                     : KeyWordOf(CHARACTERS[index], modifiers);
}

// A key that the terminal names by its character.
KeyWord KeyOfCode(int code, Modifiers modifiers) {
    constexpr int PRIVATE_USE_AREA = 0xE000;
    switch (code) {
        case ESC: return KeyWordOf(Key::Esc, modifiers);
        case '\r': return KeyWordOf(Key::Enter, modifiers);
        case '\t': return KeyWordOf(Key::Tab, modifiers);
        case '\b':
        case DEL: return KeyWordOf(Key::Backspace, modifiers);
    }
    // This also drops code 0, which is what a missing parameter yields.
    if (code < ' ') return 0;
    if (code >= PRIVATE_USE_AREA) return KeyOfKeypad(code, modifiers);
    const char character = pc::FromUnicode(code);
    // The kitty protocol sends the unshifted character, so 97 with Shift has to become 'A' here.
    return KeyWordOf(modifiers & pc::SHIFT ? dos::UpperCase(character) : character, modifiers);
}

}  // namespace

void TerminalInput::Feed(std::string_view bytes, Input& input) {
    held_ += bytes;
    std::string_view rest = held_;
    while (!rest.empty()) {
        const size_t used = Decode(rest, input);
        if (used == 0) break;
        // Remembered across calls, so a CR that ends one Feed and an LF that starts the next still
        // make one Enter.
        afterCarriageReturn_ = rest[0] == '\r';
        rest.remove_prefix(used);
    }
    // rest looks into held_, so held_ may be cut only after the loop has finished.
    held_.erase(0, held_.size() - rest.size());
}

void TerminalInput::GiveUp(Input& input) {
    if (HoldsLoneEsc()) AddKey(KeyWordOf(Key::Esc), 0, input);
    // ESC and one more byte was Alt with that key after all: a held "ESC [" becomes Alt-[. Longer
    // beginnings are dropped without an event.
    if (held_.size() == 2 && held_[0] == ESC) DecodeCharacter(held_.substr(1), pc::ALT, input);
    held_.clear();
}

size_t TerminalInput::Decode(std::string_view bytes, Input& input) {
    if (bytes[0] != ESC) return DecodeCharacter(bytes, 0, input);
    if (bytes.size() < 2) return 0;
    switch (bytes[1]) {
        case '[':
        case 'O': return DecodeControlSequence(bytes, input);
        case '\t': AddKey(KeyWordOf(Key::Tab, pc::SHIFT), pc::SHIFT, input); return 2;  // Linux console
        case ESC:
        // Only the first ESC is used up. The second byte is decoded afresh, so ESC ESC [ A gives
        // Esc and then Up.
        case '\r': AddKey(KeyWordOf(Key::Esc), 0, input); return 1;
    }
    const size_t used = DecodeCharacter(bytes.substr(1), pc::ALT, input);
    // If the character after ESC is incomplete, ESC is held back with it, or Alt would be lost.
    return used == 0 ? 0 : used + 1;
}

size_t TerminalInput::DecodeCharacter(std::string_view bytes, Modifiers modifiers, Input& input) {
    const char first = bytes[0];
    if (first == '\n') {
        // Pasted lines may end in LF or CR LF.
        if (!afterCarriageReturn_) AddKey(KeyWordOf(Key::Enter, modifiers), modifiers, input);
    } else if (first == '\r' || first == '\t' || first == DEL || (first == '\b' && backspaceSendsBs_)) {
        // A BS that does not stand for Backspace goes on to the next branch and becomes Ctrl-H.
        AddKey(KeyOfCode(first, modifiers), modifiers, input);
    } else if (static_cast<unsigned char>(first) < ' ') {
        AddKey(KeyWordOf(static_cast<char>(first + '@'), modifiers | pc::CTRL), modifiers | pc::CTRL, input);
    } else {
        const auto continues = [](char c) { return (c & 0xC0) == 0x80; };
        size_t length = 1;
        for (; length < pc::Utf8Length(first); ++length) {
            // The character is cut off at the end of the input, so wait for the rest. A wrong byte
            // in its middle ends it instead, and that byte is decoded on its own.
            if (length == bytes.size()) return 0;
            if (!continues(bytes[length])) break;
        }
        AddKey(KeyWordOf(pc::FromUtf8(bytes.substr(0, length))[0], modifiers), modifiers, input);
        return length;
    }
    return 1;
}

size_t TerminalInput::DecodeControlSequence(std::string_view bytes, Input& input) {
    size_t end = 2;
    while (end < bytes.size() && bytes[end] >= ' ' && bytes[end] < '@') ++end;
    // An unfinished sequence waits for more, but beyond the limit it is thrown away, so that
    // garbage cannot hold back the keys after it for good.
    if (end == bytes.size()) return end > LONGEST_SEQUENCE ? end : 0;
    const char final = bytes[end];
    // A control byte broke the sequence off. It is left unused, so that an ESC here starts a new
    // sequence.
    if (final < '@') return end;
    const std::string_view text = bytes.substr(2, end - 2);

    if (final == '[' && text.empty()) {  // F1 to F5 on the Linux console: CSI [ A to CSI [ E
        if (end + 1 == bytes.size()) return 0;
        AddKey(FunctionKeyWord(bytes[end + 1] - 'A' + 1), 0, input);
        return end + 2;
    }
    if (text.starts_with('<')) {  // CSI < button ; column ; row, ending in M, or in m for a release
        const auto [code, col, row] = ParseParameters(text.substr(1));
        DecodeMouse(code, col, row, final == 'm', input);
        return end + 1;
    }
    if (final == 'c' && text.starts_with('?')) {  // device attributes: CSI ? model ; features c
        replies_.complete = true;
        // The semicolons keep 14 or 42 from passing for feature 4, and leave out the model number,
        // which follows the question mark.
        replies_.sixel = text.ends_with(";4") || text.find(";4;") != std::string_view::npos;
    }
    if (final == 't' && text.starts_with("6;")) {  // the size of a cell: CSI 6 ; height ; width t
        const Parameters numbers = ParseParameters(text);
        // "6;20;10" is a cell 10 wide and 20 high. The code then runs on to KeyOfLetter, which has
        // no 't', so no key results.
        replies_.cell = CellSize{numbers[2], numbers[1]}.IfPlausible();
    }
    if (!text.empty() && !dos::IsDigit(text[0])) return end + 1;  // a reply, not a key

    constexpr int MODIFY_OTHER_KEYS = 27;  // CSI 27 ; modifiers ; character ~
    const auto [first, second, third] = ParseParameters(text);
    // SS3 may carry the modifiers as its only number: ESC O 5 P is Ctrl-F1, as is CSI 1 ; 5 P.
    const Modifiers modifiers = ModifiersOf(bytes[1] == 'O' && second == 0 ? first : second);
    const KeyWord word = final == 'u'                 ? KeyOfCode(first, modifiers)
                         : final != '~'               ? KeyOfLetter(final, modifiers)
                         : first == MODIFY_OTHER_KEYS ? KeyOfCode(third, modifiers)
                                                      : KeyOfNumber(first, modifiers);
    AddKey(word, modifiers, input);
    return end + 1;
}

void TerminalInput::DecodeMouse(int code, int col, int row, bool released, Input& input) {
    constexpr int BUTTON_BITS = 3;
    constexpr int MOTION = 32;
    constexpr int WHEEL_OR_EXTRA_BUTTON = 64 | 128;
    constexpr int BUTTONS[] = {LEFT_BUTTON, MIDDLE_BUTTON, RIGHT_BUTTON, 0};
    constexpr int FAR_OUTSIDE = 9999;
    if (code & WHEEL_OR_EXTRA_BUTTON) return;
    // Button bits of 3 mean that none is down, as in code 35, motion without a button.
    const int button = BUTTONS[code & BUTTON_BITS];
    const bool pressed = !(code & MOTION) && !released;
    // A press, or a report with no button down, proves that buttons still held in mouse_ were let
    // go unnoticed. Their release must be queued before mouse_ is overwritten.
    if (pressed || button == 0) GiveUpRelease(input);
    // A press replaces the held buttons, a release removes its own, and motion keeps them as they
    // were.
    const int buttons = pressed ? button : released ? mouse_.buttons & ~button : mouse_.buttons;
    mouse_ = {buttons, std::clamp(row, 1, FAR_OUTSIDE), std::clamp(col, 1, FAR_OUTSIDE)};

    // Of a drag that the program has not caught up with, only the latest position matters.
    const bool drags = code & MOTION && buttons != 0;
    // Only a drag directly after a drag is replaced. Presses and releases clear lastWasDrag_, and
    // a key in between is the last event itself, so none of them is lost.
    if (drags && lastWasDrag_ && !input.events.empty() &&
        std::holds_alternative<MouseEvent>(input.events.back())) {
        input.events.pop_back();
    }
    lastWasDrag_ = drags;
    input.events.emplace_back(mouse_);
}

void TerminalInput::AddKey(KeyWord word, Modifiers modifiers, Input& input) {
    if (word == KeyWordOf('\\', pc::CTRL)) {
        input.breakPressed = true;
    } else if (word != 0) {
        GiveUpRelease(input);
        input.events.emplace_back(KeyEvent{word, modifiers});
    }
}

void TerminalInput::GiveUpRelease(Input& input) {
    // The buttons are cleared in the same step, so a lost release is reported once, at the last
    // known position.
    if (std::exchange(mouse_.buttons, 0) != 0)
        input.events.emplace_back(MouseEvent{0, mouse_.row, mouse_.col, true});
}

}  // namespace host
