/*
 * Turns the bytes of a file into screen lines, forwards from any position, and finds line starts
 * and search hits in it. Open comes first: it detects the type, which fixes where the text starts,
 * which bytes end a line and how codes are decoded. Bytes are then reached through BytesAt, which
 * refills one buffer around the wanted offset. DecodeElement puts what the next code stands for
 * into element_, and a position counts how many characters of that element are already taken, so a
 * line can end inside it. A read error leaves the reader without bytes until the next Open.
 */
#include "lintel/viewers/text/line_reader.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "lintel/shell/file_access.h"
#include "lintel/ui/events.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/scoped_value.h"
#include "lintel/ui/text.h"
#include "lintel/viewers/text/help_markup.h"
#include "platform/base/code_page.h"
#include "platform/base/names.h"
#include "platform/pc/machine.h"

namespace lintel {
namespace {

constexpr int READ_BUFFER_SIZE = 32767;
// So that scrolling back mostly finds its bytes in memory.
constexpr int BYTES_KEPT_BEHIND = READ_BUFFER_SIZE / 4;
constexpr int BYTES_EXAMINED = 4096;
constexpr int BACK_SCAN_LINES = 50;
// Counted in decoded characters, not in bytes of the file.
constexpr size_t SEARCH_STRETCH = 16384;
// Some codes stand for nothing, so the width alone does not end a line in time.
constexpr int MOST_BYTES_IN_LINE = READ_BUFFER_SIZE;
// Such a file is held in memory whole, so one without an end has to be given up at 64 MB.
constexpr size_t LARGEST_UNSIZED_FILE = 64 << 20;

// The high bytes are the soft line ends of word processors, which use none of the others. In UTF-8 they are
// parts of letters.
constexpr std::string_view LINE_ENDS_PLAIN = "\x01\n\r\x0E\x8A\x8D\x8E";
constexpr std::string_view LINE_ENDS_NARROW = "\x01\n\r\x0E";
constexpr std::string_view LINE_ENDS_COMPRESSED = "\n\r";

constexpr std::string_view WP_SIGNATURE = "\xFFWPC";
constexpr int WP_TEXT_START_AT = 4;
// Keeps a function that is never closed from swallowing the rest of the file.
constexpr int WP_LONGEST_FUNCTION = 0x10000;
constexpr std::string_view WP_BLANKS = "\x80\xA0";
constexpr std::string_view WP_HYPHENS = "\xA9\xAA\xAB\xAD\xAE";

// Such a byte opens a function, and the next one like it closes it.
constexpr bool IsWordPerfectFunction(uint8_t byte) { return byte >= 192 && byte <= 236; }

bool LooksBinary(std::string_view bytes) {
    const auto isText = [](char c) { return (c >= ' ' && c <= '~') || c == '\n' || c == '\r'; };
    // NULs count on neither side, as they may be padding. Of 4000 other bytes at least 3000 must
    // be text; a sample of NULs alone does not look binary.
    const auto notNul = Length(bytes) - std::ranges::count(bytes, '\0');
    return notNul / 4 * 3 > std::ranges::count_if(bytes, isText);
}

void RotateLetters(std::string& text, int places) {
    if (places == 0) return;
    for (char& c : text) {
        const char first = c >= 'a' ? 'a' : 'A';
        // The modulo wraps round the alphabet: 'y' moved by 3 is (24 + 3) % 26 = 1, a 'b'.
        // `places` must not be negative, since the remainder would be so too.
        if (dos::IsLetter(c)) c = static_cast<char>(first + (c - first + places) % LETTER_COUNT);
    }
}

// The stops are at columns 10, 18, 26 and so on.
int TabWidth(int lineLength) { return 8 - (lineLength - 1) % 8; }

// Six digits, and as many more as a large file needs and there is room for.
std::string HexOffset(int64_t offset) {
    constexpr int USUAL_DIGITS = 6;
    // Offset 0x1234 comes out as a blank and "001234"; 0x1234567 has seven digits and uses the
    // place of the blank.
    const std::string digits = TrimLeading(HexDigits(offset, HEX_BYTES_COLUMN - 1), '0');
    return Length(digits) > USUAL_DIGITS ? digits : ' ' + HexDigits(offset, USUAL_DIGITS);
}

}  // namespace

dos::IoResult LineReader::Open(std::string_view path, Markup markup) {
    *this = {};
    // The assignment above drops the buffer, the type and the limits of the file before, so this
    // has to come after it.
    markup_ = markup;
    if (const IoResult result = OpenForRead(file_, path); Failed(result)) return result;
    textEnd_ = reportedSize_ = file_.Size();
    // Must come before DetectType, which sees nothing beyond textEnd_.
    if (reportedSize_ == 0) ReadUnsizedFile();
    DetectType();
    return IoResult::Ok;
}

// Offsets still count from the start of the file, not from `start`.
void LineReader::Narrow(int64_t start, int64_t end) {
    textStart_ = start;
    textEnd_ = end;
}

bool LineReader::AcceptAsText(std::string_view refused) {
    if (type_ != FileType::Text) return !IsBinaryContent();
    const ScopedValue scanning(scanning_, true);
    const std::string unwanted = std::string(refused) + '\0';
    // The end of the last text seen. NULs behind it are padding as long as no more text follows.
    int64_t paddingStart = 0;
    for (int64_t offset = 0; !AtEnd({offset});) {
        const std::string_view bytes = BytesAt(offset, READ_BUFFER_SIZE);
        if (const std::string_view text = bytes.substr(0, bytes.find_last_not_of('\0') + 1); !text.empty()) {
            const auto occurs = [text](char byte) { return dos::IsOneOf(byte, text); };
            // If the text so far ended before this stretch, there are NULs between the two, and
            // they are no padding.
            if (paddingStart < offset || std::ranges::any_of(unwanted, occurs)) return false;
            paddingStart = offset + Length(text);
        }
        offset += Length(bytes);
    }
    // Cuts the padding off: 900 characters and 100 NULs leave an end of 900.
    textEnd_ = paddingStart;
    return paddingStart > 0;
}

bool LineReader::FollowSize() {
    const int64_t size = file_.Size();
    // The new size is stored while it is compared with the old one, so a change is reported once.
    // textEnd_ would not do for this, as Narrow, AcceptAsText and FillBuffer move it.
    if (Failed(CheckIoResult()) || std::exchange(reportedSize_, size) == size) return false;
    textEnd_ = size;
    buffer_.clear();
    return true;
}

// A flag raised by the user ends a scan, but does not keep lines from being read for the screen.
bool LineReader::Stopped() const { return readFailed_ || (scanning_ && AbortFlag); }

void LineReader::ReportReadError() {
    readFailed_ = true;
    buffer_.clear();
    ShowMessage("ERROR reading disk file.", "May be a bad disk.", MB_BEEP_OK);
    AbortFlag = true;
}

void LineReader::FillBuffer(int64_t offset) {
    if (scanning_) {
        // Called for its effect on AbortFlag, which Stopped looks at.
        AbortRequested();
    } else if (offset > 0) {
        pc::Poll();
    }
    // Offset 20000 gives a start of 20000 - 8191 = 11809, which leaves 24576 bytes from the offset
    // on.
    bufferStart_ = std::max<int64_t>(offset - BYTES_KEPT_BEHIND, 0);
    buffer_.resize(READ_BUFFER_SIZE);
    size_t count = 0;
    file_.ReadAt(bufferStart_, buffer_, count);
    if (Failed(CheckIoResult())) return ReportReadError();
    buffer_.resize(count);
    // The file may have shrunk.
    if (count < READ_BUFFER_SIZE) textEnd_ = std::min<int64_t>(textEnd_, bufferStart_ + count);
}

// The files in /proc report no size, and differ from one read to the next. So the buffer takes all at once.
void LineReader::ReadUnsizedFile() {
    // Ends with the first read that adds nothing, when textEnd_ equals what is in the buffer. An
    // empty file gets there at once.
    do {
        textEnd_ = Length(buffer_);
        buffer_ += file_.ReadAt(textEnd_, READ_BUFFER_SIZE);
        if (Failed(CheckIoResult()) || buffer_.size() > LARGEST_UNSIZED_FILE) return ReportReadError();
    } while (Length(buffer_) > textEnd_);
}

// May return less than `count`: no more than HEX_LINE_BYTES, or what is left of the text, is sure
// to be there, so callers that want more have to loop. The view lasts until the buffer is filled
// again.
std::string_view LineReader::BytesAt(int64_t offset, size_t count) {
    const int64_t needed = std::min<int64_t>(textEnd_ - offset, HEX_LINE_BYTES);
    if (needed <= 0 || readFailed_) return {};
    if (!dos::ByteReader(buffer_).Holds(offset - bufferStart_, needed)) FillBuffer(offset);
    return dos::ByteReader(buffer_).Bytes(offset - bufferStart_, std::min<int64_t>(count, textEnd_ - offset));
}

void LineReader::DetectType() {
    const dos::ByteReader start(BytesAt(0, READ_BUFFER_SIZE));
    // The signatures come first, because the codes of such files could pass for binary content.
    if (start.Matches(0, WP_SIGNATURE)) {
        type_ = FileType::WordPerfect;
        textStart_ = start.Word(WP_TEXT_START_AT);
        SetLineEnds(LINE_ENDS_PLAIN);
    } else if (start.Matches(0, COMPRESSED_SIGNATURE)) {
        type_ = FileType::Compressed;
        // From here on, header_ being set is what marks the file as compressed for the other
        // methods.
        textStart_ = ReadCompressedHeader(start, header_.emplace());
        SetLineEnds(LINE_ENDS_COMPRESSED);
    } else {
        const std::string_view sample = start.Bytes(0, BYTES_EXAMINED);
        type_ = sample.empty() ? FileType::Empty : LooksBinary(sample) ? FileType::Binary : FileType::Text;
        // The high line ends are used only if the sample has none of the usual ones and is not
        // UTF-8.
        const bool softEnds = sample.find_first_of(LINE_ENDS_NARROW) == sample.npos && !pc::IsUtf8(sample);
        SetLineEnds(softEnds ? LINE_ENDS_PLAIN : LINE_ENDS_NARROW);
    }
    // A damaged header may point beyond the file.
    textStart_ = std::min(textStart_, textEnd_);
}

void LineReader::SetLineEnds(std::string_view bytes) {
    // Unsigned, so that 0x8A is index 138 and not a negative one.
    for (const uint8_t byte : bytes) lineEndSet_[byte] = true;
}

std::string LineReader::ForeignLineEnds() const {
    std::string bytes;
    for (int byte = 0; byte < static_cast<int>(lineEndSet_.size()); ++byte) {
        if (lineEndSet_[byte] && byte != '\r' && byte != '\n') bytes += static_cast<char>(byte);
    }
    return bytes;
}

// Returns the offset behind the element. The element may be empty, so callers must not take an
// empty one for the end.
int64_t LineReader::DecodeElement(int64_t offset) {
    if (type_ == FileType::WordPerfect) return DecodeWordPerfect(offset);
    if (!header_) {
        element_ = BytesAt(offset, 1);
        return offset + 1;
    }
    const int length = ExpandCode(dos::ByteReader(BytesAt(offset, LONGEST_CODE)), header_->tables, element_);
    // ExpandCode gives the full length even for an escape that is cut short by the end.
    return std::min(offset + length, textEnd_);
}

// A byte that fits none of the cases is passed over and leaves element_ empty.
int64_t LineReader::DecodeWordPerfect(int64_t offset) {
    const uint8_t byte = ByteAt(offset++);
    const char character = static_cast<char>(byte);
    element_.clear();
    if (IsLiteral(byte) || byte == '\t' || IsLineEnd(byte)) {
        element_ = character;
    } else if (dos::IsOneOf(character, WP_BLANKS)) {
        element_ = ' ';
    } else if (dos::IsOneOf(character, WP_HYPHENS)) {
        element_ = '-';
    } else if (IsWordPerfectFunction(byte)) {
        // A function that is not closed within 65536 bytes ends there, and decoding goes on from
        // that point.
        const int64_t limit = offset + WP_LONGEST_FUNCTION;
        for (bool closed = false; !closed && offset < limit && !AtEnd({offset});) {
            closed = ByteAt(offset++) == byte;
        }
    }
    return offset;
}

TextLine LineReader::ReadLine(TextPosition& position, int width, const std::optional<TextPosition>& hit) {
    if (AtEnd(position)) return {};
    if (hex_) return ReadHexLine(position, hit);
    TextLine line = ReadWrappedLine(position, width, hit);
    // Done after wrapping: letters change into letters, so neither the length nor the hit column
    // is affected.
    RotateLetters(line.text, rotation_);
    if (markup_ == Markup::Help) ApplyHelpMarkup(line, width);
    return line;
}

// Moves `position` to the start of the next screen line. That is behind the line end, or, if the
// line is wrapped, at the break with `wrapped` set.
TextLine LineReader::ReadWrappedLine(TextPosition& position, int width,
                                     const std::optional<TextPosition>& hit) {
    constexpr int HYPHEN_ZONE = 10;
    TextLine line;
    std::string& text = line.text;
    line.isContinuation = position.wrapped;
    if (line.isContinuation) text = CONTINUATION_MARK;

    // The last place where the line may be wrapped: what it then keeps, and where the next one starts.
    int kept = 0;
    TextPosition resume;
    const auto markBreak = [&] {
        kept = Length(text);
        resume = position;
    };

    const int64_t limit = position.offset + MOST_BYTES_IN_LINE;
    while (!AtEnd(position) && !IsLineEnd(ByteAt(position.offset))) {
        if (Length(text) >= width || position.offset >= limit) {
            // A break in the first half would waste too much room, so the line is then cut where
            // it is full: at width 80 the break must keep 41 characters or more.
            if (kept > width / 2) {
                text.resize(kept);
                position = resume;
            }
            // The hit lies behind the break and will turn up in the next line.
            if (line.hitCol > Length(text)) line.hitCol = 0;
            position.wrapped = true;
            return line;
        }
        const uint8_t byte = ByteAt(position.offset);
        const int64_t next = DecodeElement(position.offset);
        for (; position.taken < Length(element_); ++position.taken) {
            const char character = element_[position.taken];
            // In WordPerfect a blank that comes from another byte is no place to wrap. This
            // precedes the width check, so a space right behind a full line lets it keep its whole
            // width.
            if (character == ' ' && (header_ || byte == ' ')) markBreak();
            if (Length(text) >= width) break;
            if (hit == position) line.hitCol = Length(text) + 1;
            // In a compressed file the same byte is a string code.
            if (byte == '\t' && !header_) {
                text.append(TabWidth(Length(text)), ' ');
            } else {
                text += character;
            }
        }
        // Otherwise the next line takes up this element where it was left, at `taken`.
        if (position.taken >= Length(element_)) position = {next};
        // A hyphen stays on the line. It gives way to a break in the last ten columns: at width
        // 80, one at 72 stays and one at 60 is replaced.
        if (byte == '-' && kept < width - HYPHEN_ZONE) markBreak();
    }
    SkipLineEnd(position);
    return line;
}

void LineReader::SkipLineEnd(TextPosition& position) {
    const std::string_view lineEnd = BytesAt(position.offset, 2);
    // CR LF is one line end, a lone CR or LF is one too. At the end of the text nothing is
    // skipped.
    position = {position.offset + (lineEnd == "\r\n" ? 2 : lineEnd.empty() ? 0 : 1)};
}

TextLine LineReader::ReadHexLine(TextPosition& position, const std::optional<TextPosition>& hit) {
    constexpr int HEX_LINE_LENGTH = 77;
    const int64_t offset = position.offset;
    const std::string bytes = ReadText(position, HEX_LINE_BYTES);
    TextLine line;
    line.text = PadRight(HexOffset(offset), ' ', HEX_BYTES_COLUMN - 1);
    for (const uint8_t byte : bytes) line.text += HexDigits(byte, 2) + ' ';
    line.text = PadRight(PadRight(line.text, ' ', HEX_CHARACTERS_COLUMN - 1) + bytes, ' ', HEX_LINE_LENGTH);
    // `position` is already at the next line, so the hit lies in between.
    if (hit && hit->offset >= offset && hit < position) {
        line.hitCol = HEX_CHARACTERS_COLUMN + static_cast<int>(hit->offset - offset);
    }
    return line;
}

// Gives the start of a line in the file, not of a wrapped screen line; those are found by reading
// forward from here.
TextPosition LineReader::FindLineStartBackward(const TextPosition& position, int width) {
    int64_t offset = std::min(position.offset, textEnd_);
    // Taking off 1 first makes the start of a line lead to the line before it, and 0 stay 0.
    if (hex_) return {std::max<int64_t>(position.offset - 1, 0) / HEX_LINE_BYTES * HEX_LINE_BYTES};

    // Functions take no room on the screen, so they do not count, but they must not make the scan endless.
    const int64_t floor = std::max(textStart_, offset - READ_BUFFER_SIZE);
    // Line ends are passed over until there has been some text, so that CR LF is never split.
    bool textSeen = false;
    for (int count = 0; offset > floor && count < BACK_SCAN_LINES * width; ++count) {
        const uint8_t byte = ByteAt(--offset);
        if (textSeen && IsLineEnd(byte)) return {offset + 1};
        textSeen = textSeen || IsLiteral(byte);
        if (type_ != FileType::WordPerfect || !IsWordPerfectFunction(byte)) continue;
        // Read backwards, the closing byte comes first, and the next one like it is the opening
        // byte.
        for (bool opened = false; !opened && offset > floor;) opened = ByteAt(--offset) == byte;
    }
    if (offset <= textStart_) return TextStart();
    // No line end was near enough, so reading starts within a line, as a continuation if the byte
    // before is no line end.
    return {offset, 0, !IsLineEnd(ByteAt(offset - 1))};
}

std::string LineReader::ReadText(TextPosition& position, size_t count) {
    // In hex the bytes are taken as stored, whatever the type.
    const bool coded = !hex_ && (header_ || type_ == FileType::WordPerfect);
    std::string text;
    while (!coded && text.size() < count && !AtEnd(position)) {
        const std::string_view bytes = BytesAt(position.offset, count - text.size());
        text += bytes;
        position = {position.offset + Length(bytes)};
    }
    // This goes on past whatever stands for nothing, and so stops at a character.
    while (coded && !AtEnd(position)) {
        const int64_t next = DecodeElement(position.offset);
        for (; position.taken < Length(element_) && text.size() < count; ++position.taken) {
            text += element_[position.taken];
        }
        if (position.taken < Length(element_)) break;
        position = {next};
    }
    RotateLetters(text, rotation_);
    return text;
}

// `skip` characters are passed over first, so that a repeated search does not stop at the same
// hit. The pattern needs at least one character, as the overlap is one less than its length.
std::optional<TextPosition> LineReader::SearchFile(TextPosition from, std::string_view pattern, size_t skip) {
    const ScopedValue scanning(scanning_, true);
    const std::string wanted = UpperCase(pattern);
    // The searcher keeps iterators into `wanted`, which must outlive it unchanged.
    const std::boyer_moore_horspool_searcher searcher(wanted.begin(), wanted.end());
    const char tabShownAs = hex_ ? '\t' : ' ';
    // Before the first read, since an old flag would stop the scan at once.
    AbortFlag = false;
    ReadText(from, skip);
    while (!AtEnd(from) && !AbortRequested()) {
        TextPosition next = from;
        std::string text = ReadText(next, SEARCH_STRETCH);
        TextPosition overlap = next;
        // Finds a hit that crosses the end of the stretch: a pattern of 5 adds 4 characters. The
        // next round starts at `next`, without them, so no start is tried twice.
        text += ReadText(overlap, wanted.size() - 1);
        // One character for one, so that an index in `text` still counts characters from `from`.
        for (char& c : text) c = c == '\t' ? tabShownAs : UpperCase(c);

        if (const auto found = std::search(text.begin(), text.end(), searcher); found != text.end()) {
            // Decodes the stretch again up to the hit, because an index in the text tells no
            // offset in a coded file.
            ReadText(from, found - text.begin());
            return Stopped() ? std::nullopt : std::optional(from);
        }
        from = next;
    }
    return std::nullopt;
}

FileProbe ProbeFileType(std::string_view path) {
    LineReader reader;
    // The result is not used: if the file cannot be opened, the probe gives the type that a new
    // reader has.
    reader.Open(path);
    CheckIoResult();
    return {reader.Type(), reader.Header() ? reader.Header()->title : ""};
}

}  // namespace lintel
