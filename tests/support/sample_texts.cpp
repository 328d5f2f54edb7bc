/*
 * Builds input for tests as byte strings: seeded random text, numbered lines and file headers laid
 * out by hand. Literals with the s suffix keep their zero bytes, where a plain C string would end.
 */
#include "tests/support/sample_texts.h"

#include <random>

namespace tests {

using namespace std::string_literals;

std::string AwkwardText(unsigned seed, int lines) {
    const std::string words[] = {" the ", " and ", "tion",     "well-", " with ", "nothing ",
                                 "\x10",  "\0"s,   "\xFF\x82", "-",     "e",      ", that is "};
    // The standard fixes the sequence of mt19937, and plain remainders are taken from it, so a
    // seed gives the same text with every library.
    std::mt19937 random(seed);
    std::string text;
    for (int line = 0; line < lines; ++line, text += "\r\n") {
        for (int count = random() % 4 == 0 ? 0 : random() % 90; count > 0; --count) {
            if (random() % 25 == 0) {
                const int length = random() % 220;
                text.append(length, "  x-\xC4"[random() % 5]);
            } else {
                text += words[random() % std::size(words)];
            }
        }
    }
    return text;
}

std::string NumberedLines(int count) {
    std::string text;
    for (int line = 1; line <= count; ++line) text += "Line " + std::to_string(line) + "\r\n";
    return text;
}

std::string WordPerfectDocument(const std::string& body) { return "\xFFWPC\x0A\0skip"s + body; }

std::string CompressedFile(const std::string& title, const std::string& body) {
    // "x " and the 252 question marks make 254 bytes, or 127 pairs, before the body.
    return "\003CT001" + title + "\0a b c"s + std::string(29, '\0') + "x " + std::string(252, '?') + body;
}

}  // namespace tests
