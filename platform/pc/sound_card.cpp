/*
 * Plays blocks of samples through the host's audio device in step with device time. WriteCard
 * collects the program's bytes into a command and executes it once it is complete. StartTransfer
 * sets a block going, NextDelivery tells when more samples are due, and Deliver fetches them by
 * DMA and requests the interrupt after the last. InstallSoundCard must come after ResetPorts and
 * ResetInterrupts, which would drop its claim and its device.
 */
#include "platform/pc/sound_card.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/pc/dma.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/machine.h"
#include "platform/pc/ports.h"

namespace pc {
namespace {

constexpr uint8_t NOTHING_THERE = 0xFF;

struct Transfer {
    Duration start;
    int rate;
    int length;
    int done = 0;

    // Rounded up, while SamplesBy rounds down, so that a sample is found due at its own time: at
    // 11025 Hz the first takes 91 microseconds, and at 90 it would still count as none.
    Duration TimeOf(int64_t samples) const {
        return start + Duration((samples * MICROSECONDS_PER_SECOND + rate - 1) / rate);
    }
    int SamplesBy(Duration time) const {
        return std::clamp<int64_t>((time - start).count() * rate / MICROSECONDS_PER_SECOND, done, length);
    }
};

struct Processor {
    std::vector<uint8_t> command;  // as far as it has been written
    std::optional<uint8_t> answer;
    std::optional<Transfer> transfer;
    uint8_t timeConstant = 0;
    bool speakerOn = false;
    bool interruptPending = false;
};

host::Audio* Output = nullptr;
std::optional<bool> Present;  // not known until a program looks for the card
int OutputRate = 0;           // 0 while the audio device is not in use
Processor Dsp;

// A time constant is coarse: 44100 Hz would come out half a semitone sharp. The usual rates are recognised.
int PlayingRate() {
    for (const int rate : {11025, 16000, 22050, 32000, 44100, 48000}) {
        // 44100 Hz has the time constant 234, from which RateOf alone would give 45454.
        if (TimeConstantOf(rate) == Dsp.timeConstant) return rate;
    }
    return RateOf(Dsp.timeConstant);
}

void SetOutputRate(int rate) {
    if (std::exchange(OutputRate, rate) == rate) return;
    rate == 0 ? Output->Stop() : Output->Start(rate);
}

void RequestInterrupt() {
    // While one request is pending further ones are dropped; reading the status port or a reset
    // ends that.
    if (!std::exchange(Dsp.interruptPending, true)) RaiseInterrupt(SOUND_CARD_LINE);
}

void StartTransfer(int length) {
    SetOutputRate(PlayingRate());
    // A handler called as soon as a block finishes still has that block's end as DeviceTime, so
    // the next block joins on without a gap even when the program is late.
    Dsp.transfer = Transfer{DeviceTime(), OutputRate, length};
}

// A block that finishes by itself leaves the audio device running for the next one; this stops it,
// and requests no interrupt.
void Halt() {
    Dsp.transfer.reset();
    SetOutputRate(0);
}

// The audio device is fed at least this often. While the timer ticks, that is enough by itself.
std::optional<Duration> NextDelivery() {
    if (!Dsp.transfer) return std::nullopt;
    const Transfer& transfer = *Dsp.transfer;
    return std::min(transfer.TimeOf(transfer.length), transfer.TimeOf(transfer.done) + TIMER_TICK * 5 / 4);
}

void Deliver() {
    if (!Dsp.transfer) return;
    Transfer& transfer = *Dsp.transfer;
    const int count = transfer.SamplesBy(DeviceTime()) - transfer.done;
    // The samples are fetched even with the speaker off, then replaced by silence, which also
    // fills in where DMA brought too few.
    std::string samples = TransferByDma(count);
    if (!Dsp.speakerOn) samples.clear();
    samples.resize(count, host::SILENT_SAMPLE);
    Output->Play(samples);
    transfer.done += count;
    if (transfer.done < transfer.length) return;
    Dsp.transfer.reset();
    RequestInterrupt();
}

// An unknown code counts as complete after one byte and Execute ignores it, so it cannot hold up
// the next command.
size_t LengthOfCommand(uint8_t code) { return code == DSP_PLAY ? 3 : code == DSP_SET_TIME_CONSTANT ? 2 : 1; }

void Execute(const std::vector<uint8_t>& command) {
    switch (command[0]) {
        // Low byte 0xFF and high byte 0x0F give 255 + 15 * 256 + 1 = 4096 samples.
        case DSP_PLAY: return StartTransfer(command[1] + command[2] * 256 + 1);
        case DSP_HALT: return Halt();
        case DSP_RAISE_INTERRUPT: return RequestInterrupt();
        case DSP_SET_TIME_CONSTANT: Dsp.timeConstant = command[1]; break;
        case DSP_SPEAKER_ON: Dsp.speakerOn = true; break;
        case DSP_SPEAKER_OFF: Dsp.speakerOn = false; break;
    }
}

bool CardPresent() {
    if (!Present) Present = Output->Present();
    return *Present;
}

uint8_t ReadCard(uint16_t port) {
    if (!CardPresent()) return NOTHING_THERE;
    switch (port - SOUND_CARD_BASE) {
        case DSP_READ_PORT: return std::exchange(Dsp.answer, std::nullopt).value_or(NOTHING_THERE);
        case DSP_WRITE_PORT: return 0;
        case DSP_STATUS_PORT: Dsp.interruptPending = false; return Dsp.answer ? DSP_DATA_WAITING : 0;
        default: return NOTHING_THERE;
    }
}

void WriteCard(uint16_t port, uint8_t value) {
    const bool reset = port == SOUND_CARD_BASE + DSP_RESET_PORT;
    if (reset && value != 0 && Present.value_or(false)) {
        // The device may have gone since the last reset: unplugged, or its sound server ended.
        Halt();
        // Forgetting the answer makes CardPresent ask the audio device again just below.
        Present.reset();
    }
    if (!CardPresent()) return;
    if (reset) {
        Halt();
        Dsp = {};
        if (value == 0) Dsp.answer = DSP_READY;
    } else if (port == SOUND_CARD_BASE + DSP_WRITE_PORT) {
        Dsp.command.push_back(value);
        if (Dsp.command.size() == LengthOfCommand(Dsp.command[0])) Execute(std::exchange(Dsp.command, {}));
    }
}

}  // namespace

void InstallSoundCard(host::Audio& audio) {
    Output = &audio;
    Present.reset();
    OutputRate = 0;
    Dsp = {};
    ClaimPorts(SOUND_CARD_BASE, SOUND_CARD_BASE + DSP_STATUS_PORT, {ReadCard, WriteCard});
    AddTimedDevice({NextDelivery, Deliver});
}

}  // namespace pc
