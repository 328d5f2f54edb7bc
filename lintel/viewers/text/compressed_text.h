// Corvella's compressed text: a header with a title and the code tables, then lines of codes ended by CR.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/byte_reader.h"
#include "platform/dos/files.h"

namespace lintel {

constexpr std::string_view COMPRESSED_SIGNATURE = "\003CT001";
constexpr int MAX_STRING_CODE_LENGTH = 5;
constexpr int STRING_CODE_COUNT = 32;
constexpr int FIRST_PAIR_CODE = 128;
constexpr int ESCAPE_CODE = 255;
// A run is stored as its length plus this, which makes a literal byte of it.
constexpr int RUN_BIAS = 30;
constexpr size_t LONGEST_RUN = FIRST_PAIR_CODE - 1 - RUN_BIAS;

// The bytes that stand for themselves.
constexpr bool IsLiteral(uint8_t byte) { return byte >= STRING_CODE_COUNT && byte < FIRST_PAIR_CODE; }

// Every file carries the tables that it was made with.
struct CodeTables {
    std::array<std::string, STRING_CODE_COUNT> strings;  // those of CR and LF stay empty
    std::array<std::array<char, 2>, ESCAPE_CODE - FIRST_PAIR_CODE> pairs{};
};

struct CompressedHeader {
    std::string title;  // the name of the text before compression; outside input
    CodeTables tables;
};

// The tables in LINTEL.DAT. Whatever is missing there stays empty, and is then never used.
CodeTables LoadCompressionTables();

std::string WriteCompressedHeader(const CompressedHeader& header);
// Returns the offset of the body, which in a damaged file may lie beyond `bytes`.
int64_t ReadCompressedHeader(const dos::ByteReader& bytes, CompressedHeader& header);

constexpr int LONGEST_CODE = 3;
// Puts what the first code in `bytes` stands for into `text`, and returns the length of the code.
// An escape that is cut short stands for nothing.
int ExpandCode(const dos::ByteReader& bytes, const CodeTables& tables, std::string& text);

class Compressor {
public:
    explicit Compressor(const CodeTables& tables);

    // Codes `text` up to its last `keep` characters, and leaves in it only what was not coded.
    std::string CompressLine(std::string& text, size_t keep) const;

private:
    struct Code {
        std::string text;
        char byte;
    };

    void AddCode(std::string text, int byte);
    // Appends the code for the start of `text`, and returns the number of characters that it stands for.
    size_t CodeNext(std::string_view text, std::string& packed) const;

    // By their first character, in the order in which they are tried.
    std::array<std::vector<Code>, FIRST_PAIR_CODE> codes_;
};

}  // namespace lintel
