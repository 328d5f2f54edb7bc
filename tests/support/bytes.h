// For building files by hand.
#pragma once

#include <cstdint>
#include <string>

namespace tests {

// A little-endian number.
inline std::string Number(uint64_t value, int size) {
    std::string bytes;
    for (; size > 0; --size, value >>= 8) bytes += static_cast<char>(value);
    return bytes;
}

}  // namespace tests
