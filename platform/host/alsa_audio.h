// The real audio device: ALSA's default one. The library is loaded when sound is first asked for.
#pragma once

#include <memory>

#include "platform/host/audio.h"

namespace host {

class AlsaAudio final : public Audio {
public:
    AlsaAudio();
    ~AlsaAudio() override;

    bool Present() override;
    void Start(int samplesPerSecond) override;
    void Play(std::string_view samples) override;
    void Stop() override;

private:
    class Stream;
    std::unique_ptr<Stream> stream_;
};

}  // namespace host
