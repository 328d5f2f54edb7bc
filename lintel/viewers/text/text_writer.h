// Turns screen lines into the bytes of a file, joining continuations back: plain text, or compressed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lintel/viewers/text/compressed_text.h"

namespace lintel {

constexpr std::string_view CR_LF = "\r\n";

// Whether the first piece of a wrapped line holds its tail back for the next piece, as a continuation does.
enum class FirstPiece { CodedWhole, HoldsTail };

// Each call returns the next bytes of the file.
class TextWriter {
public:
    // With a `header` the text is compressed, and has the line ends of that format.
    explicit TextWriter(const std::optional<CompressedHeader>& header, std::string_view lineEnd = CR_LF,
                        FirstPiece firstPiece = FirstPiece::CodedWhole);

    // `text` comes without the continuation mark.
    std::string Write(std::string_view text, bool isContinuation);
    // Ends the last line, also of an empty text.
    std::string Finish();

private:
    void EndLine();

    std::optional<Compressor> compressor_;
    std::string_view lineEnd_;
    FirstPiece firstPiece_;
    std::string pending_;
    std::string bytes_;
    bool started_ = false;
};

}  // namespace lintel
