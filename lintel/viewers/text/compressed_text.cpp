/*
 * Packs text into codes of one to three bytes and expands them again. A byte below 32 stands for a
 * string, one from 32 to 127 for itself, one from 128 to 254 for a pair, and 255 opens an escape.
 * WriteCompressedHeader and ReadCompressedHeader have to agree byte for byte, since the body
 * starts right behind the tables. ExpandCode undoes one step of CodeNext, given the same tables.
 */
#include "lintel/viewers/text/compressed_text.h"

#include <algorithm>

#include "lintel/shell/settings.h"
#include "lintel/ui/text.h"

namespace lintel {
namespace {

constexpr int MAX_TITLE_LENGTH = 80;
// The pair codes above this one are read, but never produced.
constexpr int LAST_PAIR_CODE_USED = 250;
// A run code takes three bytes, so a shorter run could not gain by it.
constexpr size_t SHORTEST_RUN = 3;

constexpr bool IsStringCode(int code) { return code < STRING_CODE_COUNT && code != '\n' && code != '\r'; }

}  // namespace

CodeTables LoadCompressionTables() {
    CodeTables tables;
    std::vector<std::string> lines = ReadCodeTableLines();
    // This is at least as many lines as the loops below take, so `next` cannot run off the end of
    // a short file.
    lines.resize(tables.strings.size() + tables.pairs.size());
    auto next = lines.cbegin();
    for (int code = 0; code < STRING_CODE_COUNT; ++code) {
        if (!IsStringCode(code)) continue;
        const std::string_view line = *next++;
        tables.strings[code] =
            dos::ByteReader(line.substr(0, line.find(';'))).Text(0, MAX_STRING_CODE_LENGTH);
    }
    for (auto& pair : tables.pairs) next++->copy(pair.data(), pair.size());
    return tables;
}

std::string WriteCompressedHeader(const CompressedHeader& header) {
    std::string bytes = std::string(COMPRESSED_SIGNATURE) + header.title + '\0';
    for (int code = 0; code < STRING_CODE_COUNT; ++code) {
        // A NUL ends a string unless it fills all five bytes: "the" takes four bytes, and a string
        // of five takes five.
        if (IsStringCode(code)) bytes += Left(header.tables.strings[code] + '\0', MAX_STRING_CODE_LENGTH);
    }
    for (const auto& pair : header.tables.pairs) bytes.append(pair.data(), pair.size());
    return bytes;
}

int64_t ReadCompressedHeader(const dos::ByteReader& bytes, CompressedHeader& header) {
    int64_t at = Length(COMPRESSED_SIGNATURE);
    const std::string_view title = bytes.Text(at, bytes.Size());
    header.title = Left(title, MAX_TITLE_LENGTH);
    // The offset follows the title as stored, not as cut to MAX_TITLE_LENGTH.
    at += Length(title) + 1;
    for (int code = 0; code < STRING_CODE_COUNT; ++code) {
        if (!IsStringCode(code)) continue;
        header.tables.strings[code] = bytes.Text(at, MAX_STRING_CODE_LENGTH);
        at += std::min(Length(header.tables.strings[code]) + 1, MAX_STRING_CODE_LENGTH);
    }
    for (auto& pair : header.tables.pairs) {
        for (char& character : pair) character = static_cast<char>(bytes.Byte(at++));
    }
    return at;
}

int ExpandCode(const dos::ByteReader& bytes, const CodeTables& tables, std::string& text) {
    const uint8_t code = bytes.Byte(0);
    if (code == ESCAPE_CODE) {
        // A literal second byte is a run length: 255, 40, 'x' gives 40 - 30 = 10 times 'x'. Any
        // other second byte stands for itself, so the two forms cannot be confused.
        const bool isRun = IsLiteral(bytes.Byte(1));
        const int length = isRun ? LONGEST_CODE : 2;
        const int count = isRun ? bytes.Byte(1) - RUN_BIAS : 1;
        text.assign(bytes.Holds(0, length) ? count : 0, static_cast<char>(bytes.Byte(length - 1)));
        return length;
    }
    if (code >= FIRST_PAIR_CODE) {
        const auto& pair = tables.pairs[code - FIRST_PAIR_CODE];
        text.assign(pair.data(), pair.size());
    } else if (IsStringCode(code)) {
        text = tables.strings[code];
    } else {
        text = static_cast<char>(code);
    }
    return 1;
}

Compressor::Compressor(const CodeTables& tables) {
    for (int code = 0; code < STRING_CODE_COUNT; ++code) AddCode(tables.strings[code], code);
    for (int code = FIRST_PAIR_CODE; code <= LAST_PAIR_CODE_USED; ++code) {
        const auto& pair = tables.pairs[code - FIRST_PAIR_CODE];
        AddCode({pair.data(), pair.size()}, code);
    }
}

void Compressor::AddCode(std::string text, int byte) {
    // For an empty string this reads the terminating NUL, which is no literal, so the code is
    // dropped.
    const uint8_t first = text[0];
    if (IsLiteral(first)) codes_[first].push_back({std::move(text), static_cast<char>(byte)});
}

std::string Compressor::CompressLine(std::string& text, size_t keep) const {
    std::string packed;
    // `rest` is a view into `text`, which therefore may change only after the loop. The last code
    // may reach into the kept part, so fewer than `keep` characters can remain.
    std::string_view rest = text;
    while (rest.size() > keep) rest.remove_prefix(CodeNext(rest, packed));
    text.erase(0, text.size() - rest.size());
    return packed;
}

size_t Compressor::CodeNext(std::string_view text, std::string& packed) const {
    constexpr char ESCAPE = static_cast<char>(ESCAPE_CODE);
    const char first = text.front();
    const bool literal = IsLiteral(first);
    // If nothing else follows, the search gives npos and the size decides. The cap of 97 keeps the
    // length byte at 127.
    const size_t run = std::min({text.find_first_not_of(first), text.size(), LONGEST_RUN});
    if (run >= SHORTEST_RUN) {
        // Three literals take three bytes either way and are written plainly; three other bytes
        // would take six as single escapes.
        const bool saves = run > LONGEST_CODE || !literal;
        packed +=
            saves ? std::string{ESCAPE, static_cast<char>(run + RUN_BIAS), first} : std::string(run, first);
        return run;
    }
    if (!literal) {
        packed += {ESCAPE, first};
        return 1;
    }
    // The first match wins, not the longest: strings come before pairs, each in table order.
    for (const Code& code : codes_[static_cast<uint8_t>(first)]) {
        if (!text.starts_with(code.text)) continue;
        packed += code.byte;
        return code.text.size();
    }
    packed += first;
    return 1;
}

}  // namespace lintel
