// A picture file, read from front to back through a buffer. Whatever cannot be read counts as zeros.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/files.h"

namespace graphics {

class PictureFile {
public:
    static constexpr size_t USUAL_BUFFER_SIZE = 4096;

    explicit PictureFile(std::string_view path, size_t bufferSize = USUAL_BUFFER_SIZE);

    bool IsOpen() const { return file_.IsOpen(); }
    int64_t Size() { return file_.Size(); }
    // Whether more was asked for than could be read.
    bool RanOut() const { return ranOut_; }

    int64_t Position() const { return position_; }
    void Seek(int64_t position) { position_ = position; }

    uint8_t Byte();
    std::string Bytes(size_t count);
    // Up to `most` bytes, valid until the next read; none at the end of the file.
    std::string_view Block(size_t most = std::string::npos);

private:
    dos::File file_;
    size_t bufferSize_;
    std::string buffer_;
    int64_t bufferStart_ = 0;
    int64_t position_ = 0;
    bool ranOut_ = false;
};

}  // namespace graphics
