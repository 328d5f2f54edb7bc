// Stands in for the records program, whose screens and database are not part of this project. It shows the
// extension routines at work, and no more.

#include <cstdio>
#include <deque>
#include <map>

#include "platform/boot.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/video.h"
#include "records_ext/routines.h"

namespace {

using pc::Key;
using pc::KeyWordOf;

constexpr uint8_t HEADING_COLOUR = 0x0F;
constexpr uint8_t TEXT_COLOUR = 0x07;
// The heading and explanation take 7 rows, three answers and a blank row 4, and ten keys 10: 21
// rows in all, which fit on a screen of 25.
constexpr size_t KEYS_SHOWN = 10;

constexpr std::string_view HEADING = "Tomewright: a stand-in for the records program\r\n\n";
constexpr std::string_view EXPLANATION =
    "The records program is not installed; this one has no book database.\r\n"
    "It calls the extension routines and shows the keys that arrive. The left\r\n"
    "mouse button is Enter, the middle one F1, and movement gives arrow keys.\r\n"
    "Esc or the right button ends it.\r\n\n";

std::string CallAndDescribe(std::span<const extensions::Routine> routines, const std::string& name) {
    // Only a result equal to logical true shows as .T.; any other value shows as .F.
    const bool answer = extensions::Call(routines, name) == extensions::Value(true);
    return name + "() = " + (answer ? ".T." : ".F.") + "\r\n";
}

std::string DescribeKey(pc::KeyWord key) {
    const std::map<pc::KeyWord, std::string> names = {
        {KeyWordOf(Key::Enter), "Enter"}, {KeyWordOf(Key::Esc), "Esc"},   {pc::FunctionKeyWord(1), "F1"},
        {KeyWordOf(Key::Up), "Up"},       {KeyWordOf(Key::Down), "Down"}, {KeyWordOf(Key::Left), "Left"},
        {KeyWordOf(Key::Right), "Right"},
    };
    // Four digits, the h and two blanks make seven characters, which with the closing zero fill
    // the array exactly.
    char word[8];
    std::snprintf(word, sizeof word, "%04Xh  ", key);
    const uint8_t character = key & 0xFF;
    // Named keys come first, since Enter and Esc have control codes for characters. Otherwise the
    // low byte is shown: 1E61h gives "1E61h  a". The comparison serves as the string's length, 1
    // or 0, so a code below the blank adds nothing.
    return word + (names.contains(key) ? names.at(key) : std::string(character >= ' ', character));
}

void ShowKeys() {
    const auto routines = records_ext::LoadModule();
    std::string answers = CallAndDescribe(routines, "M_SET_ON");
    answers += CallAndDescribe(routines, "ISPRN");

    std::deque<std::string> keys;
    const auto draw = [&] {
        pc::ClearScreen(TEXT_COLOUR);
        pc::WriteTeletype(HEADING, HEADING_COLOUR);
        pc::WriteTeletype(std::string(EXPLANATION) + answers + '\n', TEXT_COLOUR);
        for (const std::string& line : keys) pc::WriteTeletype(line + "\r\n", TEXT_COLOUR);
    };
    pc::KeyWord key = 0;
    // Esc is tested only after it has been added to the list, so it is listed too. The number
    // keeps counting when old lines drop out.
    for (int64_t number = 1; key != KeyWordOf(Key::Esc); ++number) {
        draw();
        key = pc::ReadKey();
        keys.push_back("Key " + std::to_string(number) + ": " + DescribeKey(key));
        if (keys.size() > KEYS_SHOWN) keys.pop_front();
    }
    // Draws once more, because the loop ends without showing the last key, and this answer is new
    // as well.
    answers += CallAndDescribe(routines, "M_SET_OFF");
    draw();
}

}  // namespace

int main(int argc, char** argv) {
    return platform::RunNative({.name = "tomecor", .body = ShowKeys, .usesPrinter = true}, argc, argv);
}
