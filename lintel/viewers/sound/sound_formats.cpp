/*
 * Recognises VOC and WAV files by their signatures and reads the format of their samples. Each
 * opener returns nothing for a file that is not of its kind or whose layout it cannot follow, and
 * otherwise a header with the sample range from dataStart up to dataEnd. A sound that is
 * recognised but cannot be played still gets a header, with the reason in `refusal`.
 */
#include "lintel/viewers/sound/sound_formats.h"

#include "lintel/ui/text.h"
#include "lintel/viewers/sound/sound_driver.h"
#include "platform/dos/byte_reader.h"

namespace lintel {
namespace {

constexpr int VOC_MINOR_VERSION_AT = 22;
constexpr int VOC_MAJOR_VERSION_AT = 23;
constexpr int VOC_FIRST_BLOCK_AT = 26;
constexpr int VOC_BLOCK_HEADER_SIZE = 4;  // the type, and a length of 24 bits
constexpr uint8_t VOC_TERMINATOR = 0;
constexpr uint8_t VOC_SOUND = 1;  // time constant, packing
constexpr int VOC_SOUND_FORMAT_SIZE = 2;
constexpr uint8_t VOC_NEW_SOUND = 9;  // rate, bits, channels, packing, four spare bytes
constexpr int VOC_NEW_SOUND_FORMAT_SIZE = 12;

constexpr int RIFF_HEADER_SIZE = 12;
constexpr int CHUNK_HEADER_SIZE = 8;
constexpr int WAV_FORMAT_SIZE = 16;
constexpr int WAV_PCM = 1;
constexpr int MOST_CHUNKS_BEFORE_FORMAT = 1000;

bool IsPlayableRate(int64_t rate) { return rate >= LOWEST_SOUND_RATE && rate <= HIGHEST_SOUND_RATE; }

std::string NotSupported(const SoundHeader& sound) {
    return "This " + sound.kind + " sound file is of a format not supported by Lintel.";
}

// A block of sound opens with the format of its samples.
void ReadVocFormat(uint8_t blockType, const dos::ByteReader& format, SoundHeader& sound) {
    // On entry dataStart is the first byte of the block's data, and it moves past the format
    // bytes. A block of another type, or a 16-bit or stereo one, leaves the rate at 0 and is
    // refused for that.
    bool packed = false;
    if (blockType == VOC_SOUND) {
        sound.rate = pc::RateOf(format.Byte(0));
        sound.dataStart += VOC_SOUND_FORMAT_SIZE;
        packed = format.Byte(1) != 0;
    } else if (blockType == VOC_NEW_SOUND && format.Byte(4) <= 8 && format.Byte(5) == 1) {
        sound.rate = format.Long(0);
        sound.dataStart += VOC_NEW_SOUND_FORMAT_SIZE;
        packed = format.Word(6) != 0;
    }
    // Packed samples are refused as a WAV file of another encoding is.
    if (packed || !IsPlayableRate(sound.rate)) sound.refusal = NotSupported(sound);
}

std::optional<int64_t> FindFormatChunk(dos::File& file) {
    int64_t at = RIFF_HEADER_SIZE;
    // The limit ends the walk whatever lengths the chunks claim.
    for (int chunks = 0; chunks < MOST_CHUNKS_BEFORE_FORMAT; ++chunks) {
        const std::string bytes = file.ReadAt(at, CHUNK_HEADER_SIZE);
        const dos::ByteReader chunk(bytes);
        if (chunk.Size() < CHUNK_HEADER_SIZE) break;
        if (chunk.Matches(0, "fmt ")) return at;
        // A chunk of 5 bytes at 12 ends at 25; a zero there is taken as padding, and the next
        // chunk is looked for at 26.
        at += CHUNK_HEADER_SIZE + int64_t{chunk.Long(4)};
        // A chunk of odd size should be followed by a zero, but not every program writes it.
        if (chunk.Long(4) % 2 != 0 && file.ReadAt(at, 1) == std::string(1, '\0')) ++at;
    }
    return std::nullopt;
}

void ReadWavFormat(const dos::ByteReader& format, SoundHeader& sound) {
    const int encoding = format.Word(0);
    const int channels = format.Word(2);
    const int bits = format.Word(14);
    sound.rate = format.Long(4);
    // Filled in before the checks, so that a refused file can still be described.
    sound.details = "Channels: " + IntToStr(channels) + ",  Bits: " + IntToStr(bits) +
                    ",  Sampling Rate: " + IntToStr(sound.rate);
    // The more exact refusals come first; the last catches what is left, such as a compressed
    // encoding or a rate out of range.
    if (channels > 1) {
        sound.refusal = "Lintel can't play multi-channel WAV sound files.";
    } else if (bits != 8) {
        sound.refusal = "Lintel can't play WAV sound files other than 8 bits per second.";
    } else if (encoding != WAV_PCM || channels != 1 || !IsPlayableRate(sound.rate)) {
        sound.refusal = NotSupported(sound);
    }
}

}  // namespace

std::optional<SoundHeader> OpenVocFile(dos::File& file) {
    constexpr int BLOCK_DATA_AT = VOC_FIRST_BLOCK_AT + VOC_BLOCK_HEADER_SIZE;
    // Reaches to the end of the longer format, so one read serves both block types.
    const std::string bytes = file.ReadAt(0, BLOCK_DATA_AT + VOC_NEW_SOUND_FORMAT_SIZE);
    const dos::ByteReader header(bytes);
    if (!header.Matches(0, "Creative Voice File")) return std::nullopt;

    // The four bytes at 26 are read as one little-endian number with the type lowest, and the
    // shift drops it. Bytes 01 02 10 00 give a length of 0x1002, or 4098, so the data runs from 30
    // to 4128: two format bytes and 4096 samples.
    SoundHeader sound{.kind = "VOC",
                      .fullKind = "Creative Voice",
                      .details = "File format version " + IntToStr(header.Byte(VOC_MAJOR_VERSION_AT)) + '.' +
                                 IntToStr(header.Byte(VOC_MINOR_VERSION_AT)),
                      .dataStart = BLOCK_DATA_AT,
                      .dataEnd = BLOCK_DATA_AT + (header.Long(VOC_FIRST_BLOCK_AT) >> 8)};
    ReadVocFormat(header.Byte(VOC_FIRST_BLOCK_AT),
                  dos::ByteReader(header.Bytes(BLOCK_DATA_AT, VOC_NEW_SOUND_FORMAT_SIZE)), sound);

    const std::string nextBlock = file.ReadAt(sound.dataEnd, VOC_BLOCK_HEADER_SIZE);
    // A file that ends here without a terminator counts as a single block. A second block replaces
    // any earlier refusal.
    if (nextBlock.size() > 1 && nextBlock[0] != VOC_TERMINATOR) {
        sound.details += " (Multi-Block)";
        sound.refusal = "Lintel can't play multi-block VOC files.";
    }
    return sound;
}

std::optional<SoundHeader> OpenWavFile(dos::File& file) {
    constexpr int DATA_CHUNK_AT = CHUNK_HEADER_SIZE + WAV_FORMAT_SIZE;
    constexpr int SAMPLES_AT = DATA_CHUNK_AT + CHUNK_HEADER_SIZE;
    const std::string header = file.ReadAt(0, RIFF_HEADER_SIZE);
    if (!header.starts_with("RIFF") || !dos::ByteReader(header).Matches(8, "WAVE")) return std::nullopt;
    const auto formatAt = FindFormatChunk(file);
    if (!formatAt) return std::nullopt;

    const std::string bytes = file.ReadAt(*formatAt, SAMPLES_AT);
    const dos::ByteReader chunks(bytes);
    // Only a 16-byte format directly followed by the data chunk is accepted; any other arrangement
    // counts as no WAV file. With the format chunk at 12, the samples start at 44.
    if (chunks.Size() < SAMPLES_AT || chunks.Long(4) != WAV_FORMAT_SIZE ||
        !chunks.Matches(DATA_CHUNK_AT, "data")) {
        return std::nullopt;
    }
    SoundHeader sound{.kind = "WAV",
                      .fullKind = "Windows Wave",
                      .dataStart = *formatAt + SAMPLES_AT,
                      .dataEnd = *formatAt + SAMPLES_AT + chunks.Long(DATA_CHUNK_AT + 4)};
    ReadWavFormat(dos::ByteReader(chunks.Bytes(CHUNK_HEADER_SIZE, WAV_FORMAT_SIZE)), sound);
    return sound;
}

}  // namespace lintel
