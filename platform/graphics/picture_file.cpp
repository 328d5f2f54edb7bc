/*
 * Serves a file's bytes from a buffer. Byte and Bytes both rest on Block, which alone moves the
 * buffer and notices the end.
 */
#include "platform/graphics/picture_file.h"

namespace graphics {

PictureFile::PictureFile(std::string_view path, size_t bufferSize) : bufferSize_(bufferSize) {
    file_.Open(path);
}

uint8_t PictureFile::Byte() {
    const std::string_view byte = Block(1);
    return byte.empty() ? 0 : byte[0];
}

std::string PictureFile::Bytes(size_t count) {
    std::string bytes;
    while (bytes.size() < count && !ranOut_) bytes += Block(count - bytes.size());
    // Fills up with zeros what could not be read, so callers get the length they asked for.
    bytes.resize(count);
    return bytes;
}

std::string_view PictureFile::Block(size_t most) {
    if (ranOut_) return {};
    // A Seek within the buffer costs no new read.
    if (position_ < bufferStart_ || position_ >= bufferStart_ + std::ssize(buffer_)) {
        buffer_ = file_.ReadAt(position_, bufferSize_);
        bufferStart_ = position_;
        // Never cleared, even by a Seek back: from here on each read yields nothing.
        ranOut_ = buffer_.empty();
    }
    const std::string_view block = std::string_view(buffer_).substr(position_ - bufferStart_, most);
    position_ += std::ssize(block);
    return block;
}

}  // namespace graphics
