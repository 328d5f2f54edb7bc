// The bounds-checked reader for bytes that came from a file. What lies outside the data reads as zero.
#pragma once

#include <cstdint>
#include <string_view>

namespace dos {

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    int64_t Size() const { return static_cast<int64_t>(bytes_.size()); }
    bool Holds(int64_t at, int64_t count) const {
        return at >= 0 && count >= 0 && at <= Size() && count <= Size() - at;
    }

    uint8_t Byte(int64_t at) const { return Holds(at, 1) ? static_cast<uint8_t>(bytes_[at]) : 0; }
    uint16_t Word(int64_t at) const { return Byte(at) | Byte(at + 1) << 8; }
    uint32_t Long(int64_t at) const { return Word(at) | uint32_t{Word(at + 2)} << 16; }
    uint64_t Quad(int64_t at) const { return Long(at) | uint64_t{Long(at + 4)} << 32; }
    uint16_t BigWord(int64_t at) const { return Byte(at) << 8 | Byte(at + 1); }
    uint32_t BigLong(int64_t at) const { return uint32_t{BigWord(at)} << 16 | BigWord(at + 2); }
    // A field within one byte; bits count from the top bit of the first byte.
    int Bits(int64_t first, int count) const {
        return Byte(first / 8) >> (8 - count - first % 8) & ((1 << count) - 1);
    }

    // Up to `count` bytes: as many as there are.
    std::string_view Bytes(int64_t at, int64_t count) const {
        return Holds(at, 0) && count > 0 ? bytes_.substr(at, count) : std::string_view();
    }
    // The text in a field of `width` bytes, up to its first NUL.
    std::string_view Text(int64_t at, int64_t width) const {
        const std::string_view field = Bytes(at, width);
        return field.substr(0, field.find('\0'));
    }
    bool Matches(int64_t at, std::string_view expected) const {
        return Bytes(at, static_cast<int64_t>(expected.size())) == expected;
    }

private:
    std::string_view bytes_;
};

}  // namespace dos
