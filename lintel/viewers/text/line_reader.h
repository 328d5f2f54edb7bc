// The one way of turning a file into screen lines: plain, compressed and WordPerfect text wrapped at words,
// or a hexadecimal dump. A file of any size is read through one small buffer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lintel/viewers/text/compressed_text.h"
#include "lintel/viewers/text/text_line.h"

namespace lintel {

enum class FileType { Binary = 0, Text = 1, WordPerfect = 2, Compressed = 3, Empty = 100, Unreadable = 999 };

// Only Lintel's own help and instructions have markup.
enum class Markup { None, Help };

constexpr int LETTER_COUNT = 26;
// What the viewer or the editor searched for last.
inline std::string SearchText;

constexpr int HEX_LINE_BYTES = 16;
constexpr int HEX_BYTES_COLUMN = 10;
constexpr int HEX_CHARACTERS_COLUMN = 59;

//     for (TextPosition at = reader.TextStart(); !reader.AtEnd(at);) Use(reader.ReadLine(at, 80));
//
// A read error is shown to the user, sets `AbortFlag` and ends the text.
class LineReader {
public:
    // Finds out what the file holds. Like OpenForRead it sets `LastFileAttr`, and leaves a failure pending.
    dos::IoResult Open(std::string_view path, Markup markup = Markup::None);

    FileType Type() const { return readFailed_ ? FileType::Unreadable : type_; }
    bool IsBinaryContent() const { return type_ == FileType::Binary; }
    // Of compressed text.
    const std::optional<CompressedHeader>& Header() const { return header_; }
    bool ReadFailed() const { return readFailed_; }
    // Gives the file up, for contents read from it that are to be saved back into it.
    dos::IoResult HoldToSave(dos::FileDetails& details) { return file_.HoldToSave(details); }

    // The stricter test for those who write the text out again. It reads all of a plain file, which may hold
    // none of the `refused` bytes, and NULs only as padding behind its text; the text then ends before that.
    // Esc sets `AbortFlag`, and the answer then means nothing.
    bool AcceptAsText(std::string_view refused = "");
    // The bytes other than CR and LF that end a line here. No line remembers which of them ended it.
    std::string ForeignLineEnds() const;
    // Takes note of a file that has grown or shrunk since it was opened. True when it has.
    bool FollowSize();

    // The places by which the letters of the text move on in the alphabet, as the viewer shows them.
    void SetRotation(int places) { rotation_ = places; }
    int Rotation() const { return rotation_; }
    // In hex mode the text is the whole file.
    void SetHexMode(bool hex) { hex_ = hex; }
    bool HexMode() const { return hex_; }
    // Makes a stretch of whole lines all the text there is.
    void Narrow(int64_t start, int64_t end);

    TextPosition TextStart() const { return {hex_ ? 0 : textStart_}; }
    int64_t TextEnd() const { return textEnd_; }
    bool AtEnd(const TextPosition& position) const { return position.offset >= textEnd_ || Stopped(); }

    // Moves `position` on to the next line. The line is at most `width` long, its mark included, except for
    // the blanks of a tab at its end. At the end of the text it is empty.
    TextLine ReadLine(TextPosition& position, int width,
                      const std::optional<TextPosition>& hit = std::nullopt);

    // A place before `position` to read lines from: the start of a line of the file, unless that is too far.
    TextPosition FindLineStartBackward(const TextPosition& position, int width);

    // The first occurrence, in either case, that starts `skip` or more characters after `from`. Esc gives up
    // and sets `AbortFlag`.
    std::optional<TextPosition> SearchFile(TextPosition from, std::string_view pattern, size_t skip = 0);
    // Up to `count` characters as they come, without wrapping and with tabs and line ends as they are.
    std::string ReadText(TextPosition& position, size_t count);

private:
    bool Stopped() const;
    void ReportReadError();
    void FillBuffer(int64_t offset);
    void ReadUnsizedFile();
    // Fewer at the end of the buffer or the file. Valid until the next read.
    std::string_view BytesAt(int64_t offset, size_t count);
    uint8_t ByteAt(int64_t offset) { return dos::ByteReader(BytesAt(offset, 1)).Byte(0); }

    void DetectType();
    bool IsLineEnd(uint8_t byte) const { return lineEndSet_[byte]; }
    void SetLineEnds(std::string_view bytes);

    // Puts what the element at `offset` stands for into `element_`, and returns the offset of the next one.
    int64_t DecodeElement(int64_t offset);
    int64_t DecodeWordPerfect(int64_t offset);

    TextLine ReadWrappedLine(TextPosition& position, int width, const std::optional<TextPosition>& hit);
    void SkipLineEnd(TextPosition& position);
    TextLine ReadHexLine(TextPosition& position, const std::optional<TextPosition>& hit);

    dos::File file_;
    int64_t reportedSize_ = 0;
    std::string buffer_;
    int64_t bufferStart_ = 0;
    bool readFailed_ = false;
    bool scanning_ = false;  // through the whole file, which Esc may stop

    FileType type_ = FileType::Unreadable;
    Markup markup_ = Markup::None;
    std::optional<CompressedHeader> header_;
    std::array<bool, 256> lineEndSet_{};
    int64_t textStart_ = 0;
    int64_t textEnd_ = 0;
    bool hex_ = false;
    int rotation_ = 0;
    std::string element_;
};

struct FileProbe {
    FileType type;
    std::string compressedTitle;
};
FileProbe ProbeFileType(std::string_view path);

}  // namespace lintel
