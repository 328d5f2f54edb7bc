/*
 * Plays FLI and FLC animations by keeping one picture of palette indices in memory and letting
 * each frame change it. KitShowFlic checks the header, then for each frame has ReadFrame apply the
 * chunks to the rows and the palette, Draw hand the full picture to a PicturePainter, and
 * ShowUntil wait for the frame's end. A frame may hold just the differences from the one before,
 * so frames have to be read in order, even those that are not drawn. Reading begins where
 * ReadHeader leaves the file, right behind the header.
 */
#include <algorithm>

#include "platform/dos/byte_reader.h"
#include "platform/graphics/kit_files.h"
#include "platform/graphics/kit_modes.h"
#include "platform/graphics/picture_file.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/mouse.h"

namespace graphics {
namespace {

using namespace std::chrono_literals;

constexpr int HEADER_SIZE = 128;
constexpr int CHUNK_HEADER_SIZE = 6;
constexpr int FRAME_HEADER_SIZE = 16;
constexpr uint16_t FLI_MAGIC = 0xAF11;
constexpr uint16_t FLC_MAGIC = 0xAF12;
constexpr int LONGEST_EDGE = 2048;
constexpr int FLI_TICKS_PER_SECOND = 70;

enum ChunkType {
    COLOURS_OF_8_BITS = 4,
    WORD_DELTA = 7,
    COLOURS_OF_6_BITS = 11,
    BYTE_DELTA = 12,
    ALL_BLACK = 13,
    BYTE_RUNS = 15,
    STORED = 16,
    FRAME = 0xF1FA,
};

struct Chunk {
    int type;
    // Positions in the file. The size field counts the chunk's own header, so an empty chunk ends
    // 6 bytes after its start; 64 bits keep the sum of a position and a 32-bit size from
    // overflowing.
    int64_t start, end;
};

// Cut means that a chunk does not fit in the file or a read ran past its end; Stopped means that
// the user stepped in between two chunks.
enum class FrameRead { Whole, Cut, Stopped };

// False when the user stops the animation.
bool NoneWantsToStop() { return !pc::KeyPressed() && pc::ReadMouse().buttons == 0; }

// The picture that the frames of an animation change, one after another.
class Animation {
public:
    Animation(PictureFile& file, PictureSize size)
        : file_(file), size_(size), rows_(size.height, std::string(size.width, '\0')) {}

    // A frame may hold thousands of chunks, each of which can redraw the whole picture.
    FrameRead ReadFrame() {
        Chunk frame{};
        do {
            // In the first round the end is still 0, so the file stays where it is; later rounds
            // jump over a chunk that is no frame. IsWhole guarantees an end beyond the chunk's
            // header, so each round moves forward.
            file_.Seek(std::max(frame.end, file_.Position()));
            frame = NextChunk();
            if (!IsWhole(frame)) return FrameRead::Cut;
        } while (frame.type != FRAME);
        int chunks = Word();
        // The rest of the frame header is skipped, whatever it holds.
        file_.Seek(frame.start + FRAME_HEADER_SIZE);
        for (; chunks > 0; --chunks) {
            if (!NoneWantsToStop()) return FrameRead::Stopped;
            const Chunk chunk = NextChunk();
            if (!IsWhole(chunk)) return FrameRead::Cut;
            // Set before Apply, because InChunk measures the readers' loops against it.
            end_ = chunk.end;
            Apply(chunk.type);
            // However much Apply has used, the next chunk starts at the stated end. This also
            // passes over chunks of unknown type and padding.
            file_.Seek(chunk.end);
        }
        file_.Seek(frame.end);
        // RanOut stays true once set, in spite of the Seek, so a short read in any of the chunks
        // is noticed here.
        return file_.RanOut() ? FrameRead::Cut : FrameRead::Whole;
    }

    void Draw() const {
        PicturePainter painter;
        painter.Begin(size_.width, size_.height, palette_);
        for (int y = 0; y < size_.height; ++y) painter.PutRow(y, rows_[y]);
    }

private:
    bool IsWhole(const Chunk& chunk) {
        return chunk.end >= chunk.start + CHUNK_HEADER_SIZE && chunk.end <= file_.Size();
    }

    int Word() { return dos::ByteReader(file_.Bytes(2)).Word(0); }
    int SignedByte() { return static_cast<int8_t>(file_.Byte()); }
    bool InChunk() const { return file_.Position() < end_ && !file_.RanOut(); }

    Chunk NextChunk() {
        const int64_t start = file_.Position();
        const uint32_t size = dos::ByteReader(file_.Bytes(4)).Long(0);
        return {Word(), start, start + size};
    }

    void Apply(int type) {
        switch (type) {
            case COLOURS_OF_8_BITS: return ReadColours(1);
            // Levels of 0 to 63 become 0 to 252.
            case COLOURS_OF_6_BITS: return ReadColours(4);
            case BYTE_RUNS: return ReadRuns();
            case BYTE_DELTA: return ReadByteDelta();
            case WORD_DELTA: return ReadWordDelta();
            // Sets the indices to 0; the palette is left alone.
            case ALL_BLACK: return rows_.assign(size_.height, std::string(size_.width, '\0'));
            case STORED:
                for (std::string& row : rows_) row = file_.Bytes(size_.width);
        }
    }

    void ReadColours(int scale) {
        size_t index = 0;
        for (int packets = Word(); packets > 0 && InChunk(); --packets) {
            // The index runs on from one packet to the next: after a packet that skips 2 and sets
            // 3 colours it is 5, and a skip of 10 then leads to colour 15.
            index += file_.Byte();
            const int count = file_.Byte();
            // A count of 0 stands for all 256 colours, as a byte cannot hold that number.
            std::string levels = file_.Bytes(3 * (count == 0 ? palette_.size() : count));
            for (char& level : levels) level = static_cast<char>(level * scale);
            for (const Rgb colour : ColoursOf(levels)) {
                if (index < palette_.size()) palette_[index++] = colour;
            }
        }
    }

    // Reads `count` units of `unit` bytes to `x`, and moves on. With a negative count, one unit is repeated.
    void ReadPacket(int& x, int y, int count, int unit) {
        const std::string bytes = file_.Bytes(count < 0 ? unit : count * unit);
        // Here x moves on even past the right edge, where nothing is stored, so the caller's place
        // in the line stays right. With a count of -3 and a unit of 2, bytes A B give A B A B A B;
        // with a count of 0 the loop does not run and the remainder is never taken of an empty
        // string.
        for (int i = 0; i < std::abs(count) * unit; ++i, ++x) {
            if (x < size_.width && y < size_.height) rows_[y][x] = bytes[i % bytes.size()];
        }
    }

    void ReadChanges(int y, int packets, int unit) {
        for (int x = 0; packets > 0 && InChunk(); --packets) {
            // The skip counts pixels, also where the units are words.
            x += file_.Byte();
            ReadPacket(x, y, SignedByte(), unit);
        }
    }

    void ReadRuns() {
        for (int y = 0; y < size_.height && InChunk(); ++y) {
            file_.Byte();  // the number of packets, which a wide row overflows
            // The sign is the reverse of that in the delta chunks, hence the minus: 5 repeats the
            // next byte five times, and -3 is followed by three bytes to copy. The line ends when
            // its width is filled.
            for (int x = 0; x < size_.width && InChunk();) ReadPacket(x, y, -SignedByte(), 1);
        }
    }

    void ReadByteDelta() {
        int y = Word();
        for (int lines = Word(); lines > 0 && InChunk(); --lines) ReadChanges(y++, file_.Byte(), 1);
    }

    void ReadWordDelta() {
        constexpr int SKIP_LINES = 0xC000;
        constexpr int LAST_PIXEL = 0x8000;
        // Only lines with packets count towards the total, so the code words that skip lines or
        // set a last pixel leave it as it is.
        for (int lines = Word(), y = 0; lines > 0 && y < size_.height && InChunk();) {
            const int code = Word();
            if (code >= SKIP_LINES) {
                // The word is a negative number of lines to skip: 0xFFFB is -5 and moves y down by
                // 5. The loop then checks y before a row is touched.
                y -= static_cast<int16_t>(code);
            } else if (code >= LAST_PIXEL) {
                // The low byte is the line's last pixel, and y stays, because the packet count for
                // the same line is still to come.
                rows_[y].back() = static_cast<char>(code);
            } else {
                ReadChanges(y++, code, 2);
                --lines;
            }
        }
    }

    PictureFile& file_;
    PictureSize size_;
    std::vector<std::string> rows_;
    std::vector<Rgb> palette_ = std::vector<Rgb>(256);
    int64_t end_ = 0;  // of the chunk being read
};

std::optional<KitHeader> ReadHeader(PictureFile& file) {
    const KitHeader header = file.Bytes(HEADER_SIZE);
    const uint16_t magic = dos::ByteReader(header).Word(4);
    if (file.RanOut() || (magic != FLI_MAGIC && magic != FLC_MAGIC)) return std::nullopt;
    return header;
}

// No frame is shorter than one pass of the monitor's beam.
pc::Duration FrameTime(const dos::ByteReader& header) {
    constexpr pc::Duration TICK = pc::Duration(1s) / FLI_TICKS_PER_SECOND;
    // FLI files give the time in ticks of 1/70 second, so 5 is about 71 ms; FLC files give
    // milliseconds. A time of 0 becomes one tick.
    return std::max<pc::Duration>(
        header.Word(4) == FLI_MAGIC ? header.Word(16) * TICK : header.Long(16) * 1ms, TICK);
}

// False when the user stops the animation first.
bool ShowUntil(pc::Duration time) {
    // Input is looked at before the clock, so the user can stop an animation that is running late
    // too.
    while (NoneWantsToStop()) {
        if (pc::Now() >= time) return true;
        pc::Idle(time - pc::Now());
    }
    return false;
}

}  // namespace

std::optional<KitHeader> KitFlicHeader(std::string_view path) {
    PictureFile file(path);
    return ReadHeader(file);
}

PictureSize KitFlicSize(const KitHeader& bytes) {
    const dos::ByteReader header(bytes);
    return {header.Word(8), header.Word(10)};
}

int KitFlicMode(const KitHeader& header) {
    const PictureSize size = KitFlicSize(header);
    return ModeForPicture(8, size.width, size.height);
}

KitResult KitShowFlic(std::string_view path) {
    PictureFile file(path);
    if (!file.IsOpen()) return KIT_CANNOT_OPEN;
    const KitHeader bytes = ReadHeader(file).value_or("");
    const dos::ByteReader header(bytes);
    const PictureSize size = KitFlicSize(bytes);
    const int frames = header.Word(6);
    // The rows need at least one pixel, since a word delta writes to the last one, and the upper
    // limit keeps the picture within 2048 x 2048 bytes, or 4 MB.
    if (std::min({size.width, size.height, frames}) == 0 ||
        std::max(size.width, size.height) > LONGEST_EDGE) {
        return KIT_BAD_FORMAT;
    }

    Animation animation(file, size);
    const pc::Duration start = pc::Now();
    for (int frame = 1; frame <= frames; ++frame) {
        const FrameRead read = animation.ReadFrame();
        if (read == FrameRead::Cut) return KIT_BAD_FORMAT;
        // Counted from the start and not from the previous frame, so delays do not add up: with 5
        // ticks a frame, frame 14 ends about one second after the start, however late the others
        // were.
        if (read == FrameRead::Stopped) break;
        // Where the terminal cannot keep up, frames are left out.
        const pc::Duration end = start + frame * FrameTime(header);
        // A late frame has already been applied to the picture, so leaving out its drawing loses
        // nothing for the next one. The last frame is drawn in any case, as it stays on the
        // screen.
        if (pc::Now() < end || frame == frames) animation.Draw();
        if (!ShowUntil(end)) break;
    }
    return KIT_SHOWN;
}

}  // namespace graphics
