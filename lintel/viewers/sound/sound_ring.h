// The blocks of sound that have been read ahead, between the file and the driver's tick handler.
#pragma once

#include <cstdint>
#include <span>

#include "platform/dos/files.h"

namespace lintel {

constexpr int SOUND_BLOCK_SIZE = 2048;
constexpr int SOUND_RING_BLOCKS = 4;

// Turns true when the card has played the last block.
inline bool SoundNotPlaying = true;

// Starts on the bytes of `file` from `start` up to `end`.
void OpenSoundRing(dos::File file, int64_t start, int64_t end);
void RefillSoundRing();
// Fills `destination` with the next block, or with silence.
void TakeSoundBlock(std::span<char> destination);
void CloseSoundRing();

}  // namespace lintel
