/*
 * Serves requests by offset from one buffered stretch of the file, and reads afresh only when that
 * stretch does not hold what is asked. Peeking leaves the position alone; SkipBytes is what
 * advances it.
 */
#include "lintel/viewers/record_reader.h"

#include <algorithm>

#include "lintel/shell/file_access.h"
#include "platform/pc/machine.h"

namespace lintel {
namespace {

// Small records lie close together, so one read serves many.
constexpr int64_t READ_AHEAD = 1024;

}  // namespace

RecordReader::RecordReader(std::string_view path) {
    OpenForRead(file_, path);
    if (!Failed(CheckIoResult())) size_ = file_.Size();
}

dos::ByteReader RecordReader::ReadAt(int64_t offset, int64_t count) {
    if (offset < 0 || offset >= size_) return dos::ByteReader("");
    // Near the end the request shrinks, so a caller knows a cut-off record by its size.
    count = std::min(count, size_ - offset);
    if (!dos::ByteReader(buffer_).Holds(offset - bufferStart_, count)) {
        pc::Poll();
        buffer_ = file_.ReadAt(offset, std::max(count, READ_AHEAD));
        bufferStart_ = offset;
        CheckIoResult();
    }
    return dos::ByteReader(dos::ByteReader(buffer_).Bytes(offset - bufferStart_, count));
}

int64_t RecordReader::SkipBytes(int64_t count) {
    count = std::clamp<int64_t>(count, 0, Remaining());
    position_ += count;
    return count;
}

}  // namespace lintel
