// The audio device for tests, which keeps what it is given.
#pragma once

#include <string>

#include "platform/host/audio.h"

namespace host {

class HeadlessAudio final : public Audio {
public:
    bool present = true;
    bool playing = false;
    // Of the sound that was started last.
    int rate = 0;
    std::string played;

    bool Present() override { return present; }
    void Start(int samplesPerSecond) override {
        playing = true;
        rate = samplesPerSecond;
        played.clear();
    }
    void Play(std::string_view samples) override { played += samples; }
    void Stop() override { playing = false; }
};

}  // namespace host
