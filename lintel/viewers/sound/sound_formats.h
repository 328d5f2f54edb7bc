// The headers of VOC and WAV files: what the sound is, where its samples lie, and whether it can be played.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/dos/files.h"

namespace lintel {

struct SoundHeader {
    std::string kind;      // "VOC"
    std::string fullKind;  // "Creative Voice"
    std::string details;
    std::string refusal;  // why it cannot be played; empty when it can
    int64_t rate = 0;
    int64_t dataStart = 0;
    int64_t dataEnd = 0;  // the file may end sooner
};

// Nothing when the file is not of that kind.
std::optional<SoundHeader> OpenVocFile(dos::File& file);
std::optional<SoundHeader> OpenWavFile(dos::File& file);

}  // namespace lintel
