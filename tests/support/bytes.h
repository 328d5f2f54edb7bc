// For building files by hand.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tests {

// A little-endian number.
inline std::string Number(uint64_t value, int size) {
    std::string bytes;
    for (; size > 0; --size, value >>= 8) bytes += static_cast<char>(value);
    return bytes;
}

// Bytes written as hexadecimal digits, such as "FF 7F 0D".
inline std::string FromHex(std::string_view digits) {
    std::string bytes;
    for (size_t at = 0; at < digits.size(); at += 3) {
        bytes += static_cast<char>(std::stoi(std::string(digits.substr(at, 2)), nullptr, 16));
    }
    return bytes;
}

}  // namespace tests
