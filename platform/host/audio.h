// Where the sound card's samples go: unsigned 8-bit, one channel.
#pragma once

#include <string_view>

namespace host {

constexpr char SILENT_SAMPLE = '\x80';

class Audio {
public:
    virtual ~Audio() = default;

    // Whether there is a device to play on.
    virtual bool Present() = 0;
    // A device that fails takes the samples and stays silent.
    virtual void Start(int samplesPerSecond) = 0;
    virtual void Play(std::string_view samples) = 0;
    // Lets what was played be heard to its end, and gives the device back.
    virtual void Stop() = 0;
};

}  // namespace host
