#include "lintel/viewers/text/text_writer.h"

#include <utility>

namespace lintel {

TextWriter::TextWriter(const std::optional<CompressedHeader>& header, std::string_view lineEnd)
    : lineEnd_(header ? "\r" : lineEnd) {
    if (!header) return;
    bytes_ = WriteCompressedHeader(*header);
    compressor_.emplace(header->tables);
}

std::string TextWriter::Write(std::string_view text, bool isContinuation) {
    if (started_ && !isContinuation) EndLine();
    started_ = true;
    if (compressor_) {
        // The tail is held back, so that the codes do not depend on where the line was wrapped.
        pending_ += text;
        bytes_ += compressor_->CompressLine(pending_, LONGEST_RUN);
    } else {
        bytes_ += text;
    }
    return std::exchange(bytes_, "");
}

std::string TextWriter::Finish() {
    EndLine();
    return std::exchange(bytes_, "");
}

void TextWriter::EndLine() {
    if (compressor_) bytes_ += compressor_->CompressLine(pending_, 0);
    bytes_ += lineEnd_;
}

}  // namespace lintel
