// The physical half of formatting: every track is formatted and verified, and the bad ones are set aside.
#pragma once

#include <cstdint>
#include <string>

#include "lintel/shell/formatter/diskette_formats.h"

namespace lintel {

// Called after each track.
inline void (*ProgressCallback)(int cylinder, int head);
// These two answer whether to try again.
inline bool (*NotReadyCallback)();
inline bool (*WriteProtectCallback)();

// Set by a callback to stop formatting.
inline bool FormatAborted = false;

struct FormatOutcome {
    bool formatOk = false;
    // After a retry on cylinder 0 the diskette may be another, so the whole format must start again.
    bool formatRestart = false;
    std::string formatErrorText;  // empty when there is no particular reason
    int64_t badBytes = 0;
    int64_t usableBytes = 0;
};

// Ends with the logical format. An empty `label` is none.
FormatOutcome FormatAllTracks(int drive, const DisketteFormat& format, const std::string& label);

void InitFormatUnit();

}  // namespace lintel
