/*
 * Reads a sound ahead in blocks and hands them out in order. The program adds to the back of the
 * queue with RefillSoundRing, the driver's tick handler takes from the front with TakeSoundBlock,
 * and both work on the variables below. OpenSoundRing comes first and fills the queue before
 * anything is taken.
 */
#include "lintel/viewers/sound/sound_ring.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/pc/sound_card.h"

namespace lintel {
namespace {

// One block goes to the card while the one before it is still playing.
constexpr int SILENT_BLOCKS_UNTIL_ALL_IS_HEARD = 2;

dos::File SoundFile;
int64_t SoundPosition = 0;
int64_t SoundDataEnd = 0;
std::vector<std::string> SoundRingBuffers;  // the oldest first
bool SoundHasBegun = false;
int SilentBlocksAtEnd = 0;

}  // namespace

void OpenSoundRing(dos::File file, int64_t start, int64_t end) {
    CloseSoundRing();
    SoundFile = std::move(file);
    SoundPosition = start;
    SoundDataEnd = end;
    SoundNotPlaying = false;
    RefillSoundRing();
}

void RefillSoundRing() {
    while (SoundRingBuffers.size() < SOUND_RING_BLOCKS && SoundPosition < SoundDataEnd) {
        std::string block = SoundFile.ReadAt(
            SoundPosition, std::min<int64_t>(SOUND_BLOCK_SIZE, SoundDataEnd - SoundPosition));
        // With 5000 bytes promised but 3000 present, the second read gives 952, and the end moves
        // to 3000 bytes after the start.
        SoundPosition += std::ssize(block);
        // The sound ends where the file does, or where it cannot be read.
        if (block.size() < SOUND_BLOCK_SIZE) SoundDataEnd = SoundPosition;
        if (!block.empty()) SoundRingBuffers.push_back(std::move(block));
    }
}

void TakeSoundBlock(std::span<char> destination) {
    // Silence goes in first, so a short last block leaves no old sound behind it.
    std::ranges::fill(destination, pc::SILENT_SAMPLE);
    if (!SoundRingBuffers.empty()) {
        SoundRingBuffers.front().copy(destination.data(), destination.size());
        SoundRingBuffers.erase(SoundRingBuffers.begin());
        SoundHasBegun = true;
    } else if (SoundHasBegun && SoundPosition >= SoundDataEnd) {
        // Reached only when the data is used up; silence caused by a late refill does not count
        // towards the end.
        SoundNotPlaying = ++SilentBlocksAtEnd >= SILENT_BLOCKS_UNTIL_ALL_IS_HEARD;
    }
}

void CloseSoundRing() {
    SoundFile.Close();
    SoundPosition = SoundDataEnd = 0;
    SoundRingBuffers.clear();
    SoundHasBegun = false;
    SilentBlocksAtEnd = 0;
    SoundNotPlaying = true;
}

}  // namespace lintel
