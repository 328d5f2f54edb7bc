// Walks through a file of records. It only ever moves forwards, so that every walk comes to an end.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/byte_reader.h"
#include "platform/dos/files.h"

namespace lintel {

class RecordReader {
public:
    // A file that cannot be opened reads as an empty one.
    explicit RecordReader(std::string_view path);

    bool IsOpen() const { return file_.IsOpen(); }
    int64_t Size() const { return size_; }
    int64_t Position() const { return position_; }
    int64_t Remaining() const { return size_ - position_; }

    // Up to `count` bytes, without moving on. They are good until the next read.
    dos::ByteReader ReadAt(int64_t offset, int64_t count);
    dos::ByteReader ReadToBuffer(int64_t count) { return ReadAt(position_, count); }
    // Returns how far it got: less than `count` at the end of the file.
    int64_t SkipBytes(int64_t count);

private:
    dos::File file_;
    int64_t size_ = 0;
    int64_t position_ = 0;
    std::string buffer_;
    int64_t bufferStart_ = 0;
};

}  // namespace lintel
