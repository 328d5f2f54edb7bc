// The sound card's driver. The DMA controller goes round a buffer of two blocks, and the timer tick puts the
// next block of the sound ring into the half that it has just left.
#pragma once

#include <cstdint>

#include "platform/pc/memory.h"
#include "platform/pc/sound_card.h"

namespace lintel {

constexpr int LOWEST_SOUND_RATE = pc::RateOf(0);
constexpr int HIGHEST_SOUND_RATE = 0xFFFF;

inline bool SoundCardReady = false;
inline uint16_t SoundBase = 0;
inline int SoundIrq = 0;

// Room for the buffer on one side or the other of a page boundary: the last 8 KB of the program's image.
inline pc::FarPointer DmaArea;

// Looks for the card, unless it has been found already.
bool InitSoundCard();
// The rate must lie within the limits above.
void StartSoundDma(int rate);
// Does nothing unless the card was started.
void StopSoundDma();

void InitSoundDriver();

}  // namespace lintel
