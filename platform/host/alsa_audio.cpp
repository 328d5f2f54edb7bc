#include "platform/host/alsa_audio.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/host/host_files.h"
#include "platform/host/loaded_library.h"
#include "platform/host/terminal_modes.h"

namespace host {
namespace {

constexpr unsigned LATENCY_MICROSECONDS = 160'000;
constexpr int LONGEST_WAIT_MILLISECONDS = 1000;
constexpr int MOST_TRIES_WITHOUT_PROGRESS = 3;

// Global, because its plug-ins look for their symbols in it.
void* Library() {
    static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    return library;
}

void IgnoreMessage(const char*, int, const char*, int, const char*, ...) {}

// The plug-ins for sound servers complain straight to standard error, which is the screen.
class MutedErrors {
public:
    MutedErrors() { dup2(Descriptor(open("/dev/null", O_WRONLY | O_CLOEXEC)).Number(), STDERR_FILENO); }
    ~MutedErrors() { dup2(saved_.Number(), STDERR_FILENO); }

private:
    Descriptor saved_{fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)};
};

}  // namespace

class AlsaAudio::Stream {
public:
    explicit Stream(int samplesPerSecond) {
        const MutedErrors muted;
        const EndsAtOnce mayHang;
        if (!Library()) return;
        LOADED(snd_lib_error_set_handler)(IgnoreMessage);
        if (LOADED(snd_pcm_open)(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return;
        snd_pcm_uframes_t periodSize = 0;
        working_ = LOADED(snd_pcm_set_params)(pcm_, SND_PCM_FORMAT_U8, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                              samplesPerSecond, true, LATENCY_MICROSECONDS) >= 0 &&
                   LOADED(snd_pcm_get_params)(pcm_, &bufferSize_, &periodSize) >= 0;
        // The card delivers its samples as they fall due, a tick's worth at a time. A device that plays in
        // real time needs that much in hand from the start, or it runs dry between two deliveries.
        Write(std::string(bufferSize_ / 2, SILENT_SAMPLE));
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() {
        const EndsAtOnce mayHang;
        if (pcm_) LOADED(snd_pcm_close)(pcm_);
    }

    bool Working() const { return working_; }

    // A device that takes nothing any more is given up, so that it cannot hold up the program.
    void Write(std::string_view samples) {
        for (int tries = 0; working_ && !samples.empty();) {
            const snd_pcm_sframes_t written = LOADED(snd_pcm_writei)(pcm_, samples.data(), samples.size());
            if (written > 0) {
                samples.remove_prefix(written);
                tries = 0;
            } else if (++tries > MOST_TRIES_WITHOUT_PROGRESS) {
                working_ = false;
            } else if (written == 0 || written == -EAGAIN) {
                const EndsAtOnce mayHang;
                LOADED(snd_pcm_wait)(pcm_, LONGEST_WAIT_MILLISECONDS);
            } else {
                LOADED(snd_pcm_prepare)(pcm_);  // after the device ran dry, or the machine slept
            }
        }
    }

    // Silence pushes the last samples out of the buffer. ALSA's own draining has no time limit.
    void Flush() { Write(std::string(bufferSize_, SILENT_SAMPLE)); }

private:
    snd_pcm_t* pcm_ = nullptr;
    snd_pcm_uframes_t bufferSize_ = 0;
    bool working_ = false;
};

AlsaAudio::AlsaAudio() = default;

AlsaAudio::~AlsaAudio() = default;

bool AlsaAudio::Present() {
    constexpr int ANY_RATE = 8000;
    return Stream(ANY_RATE).Working();
}

void AlsaAudio::Start(int samplesPerSecond) {
    Stop();
    stream_ = std::make_unique<Stream>(samplesPerSecond);
}

void AlsaAudio::Play(std::string_view samples) {
    if (stream_) stream_->Write(samples);
}

void AlsaAudio::Stop() {
    if (stream_) stream_->Flush();
    stream_.reset();
}

}  // namespace host
