// Writes screen lines to a file, joining continuations back: as plain text with CR LF, or compressed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lintel/viewers/text/compressed_text.h"

namespace lintel {

// A failure sticks in the file, so it is enough to look at what its Commit returns.
class TextWriter {
public:
    // With a `header` the text is compressed.
    explicit TextWriter(dos::OutputFile& file, const std::optional<CompressedHeader>& header = std::nullopt);

    // `text` comes without the continuation mark.
    dos::IoResult Write(std::string_view text, bool isContinuation);
    // Ends the last line, also of an empty text.
    dos::IoResult Finish() { return EndLine(); }

private:
    dos::IoResult EndLine();

    dos::OutputFile& file_;
    std::optional<Compressor> compressor_;
    std::string pending_;
    bool started_ = false;
};

}  // namespace lintel
