#include "lintel/viewers/text/text_writer.h"

namespace lintel {

TextWriter::TextWriter(dos::OutputFile& file, const std::optional<CompressedHeader>& header) : file_(file) {
    if (!header) return;
    WriteCompressedHeader(file, *header);
    compressor_.emplace(header->tables);
}

dos::IoResult TextWriter::Write(std::string_view text, bool isContinuation) {
    if (started_ && !isContinuation) EndLine();
    started_ = true;
    if (!compressor_) return file_.Write(text);
    // The tail is held back, so that the codes do not depend on where the line was wrapped.
    pending_ += text;
    return file_.Write(compressor_->CompressLine(pending_, LONGEST_RUN));
}

dos::IoResult TextWriter::EndLine() {
    return file_.Write(compressor_ ? compressor_->CompressLine(pending_, 0) + '\r' : "\r\n");
}

}  // namespace lintel
