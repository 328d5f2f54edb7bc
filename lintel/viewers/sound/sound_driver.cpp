/*
 * Finds a Sound Blaster by probing ports and plays through a DMA buffer that repeats without end.
 * InitSoundCard must succeed first, as it leaves the port base and interrupt line that
 * StartSoundDma uses. While a sound plays, the card's interrupt starts the next transfer, and the
 * tick handler refills the buffer half that is not playing. SoundNotPlaying, set by the ring,
 * stops new transfers, and StopSoundDma takes away the hooks and restores the timer.
 */
#include "lintel/viewers/sound/sound_driver.h"

#include <algorithm>
#include <optional>

#include "lintel/viewers/sound/sound_ring.h"
#include "platform/pc/dma.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/machine.h"
#include "platform/pc/ports.h"
#include "platform/pc/timer.h"
#include "platform/pc/vectors.h"

namespace lintel {
namespace {

using pc::InPort;
using pc::OutPort;

constexpr uint16_t FIRST_BASE = 0x210;
constexpr uint16_t LAST_BASE = 0x260;
constexpr uint16_t BASE_STEP = 0x10;
constexpr int RESET_PULSE_READS = 4;
constexpr int RESET_TRIES = 100;
constexpr int LONGEST_WAIT = 0x10000;  // in polls

constexpr uint32_t DMA_BUFFER_SIZE = 2 * SOUND_BLOCK_SIZE;
// Twice the buffer, so that 4096 bytes within one DMA page can be found wherever the area lies.
constexpr uint32_t DMA_AREA_SIZE = 2 * DMA_BUFFER_SIZE;

// Handlers run only inside the layer's waits, so setting up and taking down cannot be interrupted.
class HookedVector {
public:
    HookedVector(uint8_t number, pc::InterruptHandler handler)
        : number_(number), previous_(pc::GetVector(number)) {
        pc::SetVector(number, pc::AddressOf(handler));
    }
    HookedVector(const HookedVector&) = delete;
    HookedVector& operator=(const HookedVector&) = delete;
    ~HookedVector() { pc::SetVector(number_, previous_); }

private:
    uint8_t number_;
    pc::FarPointer previous_;
};

// Holding a value means the vector is hooked, which is how StopSoundDma knows there is something
// to undo.
std::optional<HookedVector> CardVector;
std::optional<HookedVector> TickVector;
uint32_t DmaBuffer = 0;    // a linear address
bool DmaHalfFlag = false;  // the next block goes into the second half

void OutLowThenHigh(uint16_t port, uint16_t value) {
    OutPort(port, value & 0xFF);
    OutPort(port, value >> 8);
}

void MaskLine(int line, bool masked) {
    OutPort(pc::INTERRUPT_MASK_PORT, (InPort(pc::INTERRUPT_MASK_PORT) & ~(1 << line)) | masked << line);
}

void AcknowledgeCard() { InPort(SoundBase + pc::DSP_STATUS_PORT); }

void EndInterrupt() { OutPort(pc::INTERRUPT_COMMAND_PORT, pc::END_OF_INTERRUPT); }

// The card takes a byte only when it is not busy. After 65536 busy polls the rest of the sequence
// is dropped, so a silent card cannot hang the program.
void WriteDsp(std::initializer_list<uint8_t> bytes) {
    const uint16_t port = SoundBase + pc::DSP_WRITE_PORT;
    for (const uint8_t byte : bytes) {
        for (int polls = 0; InPort(port) & pc::DSP_BUSY; ++polls) {
            if (polls == LONGEST_WAIT) return;
        }
        OutPort(port, byte);
    }
}

bool ResetDsp(uint16_t base) {
    OutPort(base + pc::DSP_RESET_PORT, 1);
    // The values read do not matter; the reads hold the reset up long enough for the card to
    // notice.
    for (int i = 0; i < RESET_PULSE_READS; ++i) InPort(base + pc::DSP_RESET_PORT);
    OutPort(base + pc::DSP_RESET_PORT, 0);
    for (int i = 0; i < RESET_TRIES; ++i) {
        const bool answers = InPort(base + pc::DSP_STATUS_PORT) & pc::DSP_DATA_WAITING;
        if (answers && InPort(base + pc::DSP_READ_PORT) == pc::DSP_READY) return true;
    }
    return false;
}

// A handler gets no arguments, so each line has its own instance to tell which one fired.
template <int line>
void IrqProbeHandler() {
    SoundIrq = line;
    AcknowledgeCard();
    EndInterrupt();
}

template <int... lines>
bool FindInterruptLine() {
    // The vectors must be hooked before the lines are unmasked. The array's destructors put the
    // old ones back on return.
    const HookedVector probes[] = {{pc::VectorOfLine(lines), IrqProbeHandler<lines>}...};
    const uint8_t mask = InPort(pc::INTERRUPT_MASK_PORT);
    (MaskLine(lines, false), ...);
    SoundIrq = 0;
    WriteDsp({pc::DSP_RAISE_INTERRUPT});
    for (int polls = 0; polls < LONGEST_WAIT && SoundIrq == 0; ++polls) pc::Poll();
    OutPort(pc::INTERRUPT_MASK_PORT, mask);
    return SoundIrq != 0;
}

bool DetectSoundCard() {
    for (SoundBase = FIRST_BASE; SoundBase <= LAST_BASE; SoundBase += BASE_STEP) {
        // The first base that answers a reset settles the search, even if no interrupt line is
        // then found.
        if (ResetDsp(SoundBase)) return FindInterruptLine<2, 3, 5, 7>();
    }
    return false;
}

// The DSP takes the length less one, so 0xFFFF means 65536 bytes, or 16 rounds of the buffer.
void StartLongestTransfer() { WriteDsp({pc::DSP_PLAY, 0xFF, 0xFF}); }

void SoundIrqHandler() {
    if (!SoundNotPlaying) {
        AcknowledgeCard();
        StartLongestTransfer();
    }
    EndInterrupt();
}

void SoundTickHandler() {
    const int low = InPort(pc::DMA_COUNT_PORT);
    const int count = low | InPort(pc::DMA_COUNT_PORT) << 8;
    // The count runs down from 4095, so below 2048 the second half is playing. A half is filled
    // once, when play has moved to the other one; until then the two flags match and the tick does
    // nothing.
    const bool playsSecondHalf = count < SOUND_BLOCK_SIZE;
    if (playsSecondHalf == DmaHalfFlag) return;
    const uint32_t half = DmaBuffer + (DmaHalfFlag ? SOUND_BLOCK_SIZE : 0);
    TakeSoundBlock(pc::MemoryAt(pc::FarPointer::FromLinear(half), SOUND_BLOCK_SIZE));
    DmaHalfFlag = !DmaHalfFlag;
}

void PrepareDmaBuffer() {
    DmaHalfFlag = false;
    DmaBuffer = DmaArea.Linear();
    const uint32_t roomInPage = pc::DMA_PAGE_SIZE - DmaBuffer % pc::DMA_PAGE_SIZE;
    // A DMA transfer cannot cross a page. With 64 KB pages, a buffer at 0x2F800 has only 0x800
    // bytes left and moves up to 0x30000.
    if (roomInPage < DMA_BUFFER_SIZE) DmaBuffer += roomInPage;
    std::ranges::fill(pc::MemoryAt(pc::FarPointer::FromLinear(DmaBuffer), DMA_BUFFER_SIZE),
                      pc::SILENT_SAMPLE);
}

void ProgramDmaChannel() {
    OutPort(pc::DMA_MASK_PORT, pc::DMA_CHANNEL | pc::DMA_MASKED);
    // Makes the controller expect a low byte next, since address and count each go through an
    // 8-bit port in two writes.
    OutPort(pc::DMA_LOW_BYTE_NEXT_PORT, 0);
    OutLowThenHigh(pc::DMA_ADDRESS_PORT, DmaBuffer % pc::DMA_PAGE_SIZE);
    OutPort(pc::DMA_PAGE_PORT, DmaBuffer / pc::DMA_PAGE_SIZE);
    OutLowThenHigh(pc::DMA_COUNT_PORT, DMA_BUFFER_SIZE - 1);
    OutPort(pc::DMA_MODE_PORT,
            pc::DMA_CHANNEL | pc::DMA_SINGLE_TRANSFERS | pc::DMA_AUTO_INITIALISE | pc::DMA_FROM_MEMORY);
    OutPort(pc::DMA_MASK_PORT, pc::DMA_CHANNEL);
}

void SetTimerDivisor(int divisor) {
    OutPort(pc::TIMER_COMMAND_PORT, pc::TIMER_SET_DIVISOR);
    OutLowThenHigh(pc::TIMER_DIVISOR_PORT, divisor);
}

// Every half needs a tick of its own, and at 44100 Hz a half is over sooner than the usual tick comes.
int TimerDivisorFor(int rate) {
    // At 44100 Hz a half lasts about 46 ms, so the tick is set to about 35 ms instead of the usual
    // 55.
    const int64_t oneHalf = pc::TIMER_HERTZ * SOUND_BLOCK_SIZE / rate;
    return std::min<int64_t>(oneHalf * 3 / 4, pc::USUAL_TIMER_DIVISOR);
}

}  // namespace

// A card that was found before is reset again, since the device behind it may have gone.
bool InitSoundCard() {
    SoundCardReady = SoundCardReady ? ResetDsp(SoundBase) : DetectSoundCard();
    return SoundCardReady;
}

void StartSoundDma(int rate) {
    PrepareDmaBuffer();
    ProgramDmaChannel();
    CardVector.emplace(pc::VectorOfLine(SoundIrq), SoundIrqHandler);
    TickVector.emplace(pc::TICK_VECTOR, SoundTickHandler);
    SetTimerDivisor(TimerDivisorFor(rate));
    if (ResetDsp(SoundBase)) {
        WriteDsp({pc::DSP_SPEAKER_ON, pc::DSP_SET_TIME_CONSTANT, pc::TimeConstantOf(rate)});
        StartLongestTransfer();
    }
    MaskLine(SoundIrq, false);
}

void StopSoundDma() {
    if (!CardVector) return;
    CardVector.reset();
    TickVector.reset();
    SetTimerDivisor(pc::USUAL_TIMER_DIVISOR);
    WriteDsp({pc::DSP_HALT, pc::DSP_SPEAKER_OFF});
    MaskLine(SoundIrq, true);
}

void InitSoundDriver() {
    SoundCardReady = false;
    SoundBase = SoundIrq = 0;
    DmaArea = pc::FarPointer::FromLinear(pc::HEAP_START - DMA_AREA_SIZE);
}

}  // namespace lintel
