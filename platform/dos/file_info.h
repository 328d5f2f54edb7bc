// What a directory knows about one of its entries.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dos/clock.h"

namespace dos {

using Attributes = uint8_t;
constexpr Attributes ATTR_READ_ONLY = 0x01;
constexpr Attributes ATTR_HIDDEN = 0x02;
constexpr Attributes ATTR_SYSTEM = 0x04;
constexpr Attributes ATTR_VOLUME_LABEL = 0x08;
constexpr Attributes ATTR_DIRECTORY = 0x10;
constexpr Attributes ATTR_ARCHIVE = 0x20;

// A link shows the kind, size and time of what it points to, but attributes of its own.
struct FileInfo {
    std::string name;
    Attributes attributes = 0;
    int64_t size = 0;
    PackedTime time = 0;
    bool isLink = false;
    bool isSpecial = false;   // a pipe, socket or device: never opened
    std::string hostName;     // as the host has it, in UTF-8; empty on a diskette
    bool unexamined = false;  // could not be looked at, as a dead mount: only the name is known

    bool IsDirectory() const { return attributes & ATTR_DIRECTORY; }
    // Whether a walk over a tree goes into this entry. A link is a leaf.
    bool IsSubtree() const { return IsDirectory() && !isLink; }
    bool IsProtected() const { return attributes & (ATTR_READ_ONLY | ATTR_SYSTEM); }
};

}  // namespace dos
