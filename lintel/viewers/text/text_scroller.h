// Which lines of a text a window shows. Only the lines near the window are ever read.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "lintel/viewers/text/line_reader.h"

namespace lintel {

class TextScroller {
public:
    TextScroller(LineReader& reader, int rowCount) : reader_(reader), rowCount_(rowCount) {}

    // To be followed by a jump, as the lines now start elsewhere.
    void SetWidth(int width) { width_ = width; }
    int Width() const { return width_; }

    // The lines from the top row on. Those past the end of the text are left out.
    std::vector<TextLine> ReadRows(const std::optional<TextPosition>& hit);

    TextPosition Top() const { return top_; }
    bool AtTop() const { return top_ <= reader_.TextStart(); }
    // These two hold for the rows read last. The text scrolls until the last row is empty.
    int64_t Bottom() const { return bottom_; }
    bool CanScrollDown() const { return lastRowUsed_; }

    void ScrollUp(int rows);
    void ScrollDown(int rows);
    void JumpToStart() { JumpToLineAt(reader_.TextStart()); }
    void JumpToEnd();
    void JumpToLineAt(const TextPosition& position);
    // For a file that may have grown or shrunk meanwhile, as a log does.
    void FollowFile();

private:
    void FindLinesAbove();

    LineReader& reader_;
    int rowCount_;
    int width_ = 0;
    TextPosition top_;
    int64_t bottom_ = 0;
    bool lastRowUsed_ = false;
    // Where the lines above the top row start, as far as that is known. A very long line would wrap
    // differently if it were read again from another place.
    std::deque<TextPosition> above_;
};

}  // namespace lintel
