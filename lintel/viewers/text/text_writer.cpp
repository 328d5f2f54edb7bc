#include "lintel/viewers/text/text_writer.h"

#include <utility>

namespace lintel {
namespace {

// So many characters of a piece wait for the next one, so that a run or a code can go on across the seam.
constexpr size_t HELD_TAIL = 5;

}  // namespace

TextWriter::TextWriter(const std::optional<CompressedHeader>& header, std::string_view lineEnd,
                       FirstPiece firstPiece)
    : lineEnd_(header ? "\r" : lineEnd), firstPiece_(firstPiece) {
    if (!header) return;
    bytes_ = WriteCompressedHeader(*header);
    compressor_.emplace(header->tables);
}

std::string TextWriter::Write(std::string_view text, bool isContinuation) {
    if (started_ && !isContinuation) EndLine();
    started_ = true;
    if (compressor_) {
        const bool holdsTail = isContinuation || firstPiece_ == FirstPiece::HoldsTail;
        pending_ += text;
        bytes_ += compressor_->CompressLine(pending_, holdsTail ? HELD_TAIL : 0);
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
