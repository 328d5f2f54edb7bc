/*
 * Keeps the place of the top row and a stack of the line starts above it. Scrolling down pushes on
 * the stack, scrolling up pops it and reads backwards in the file when it is empty. After a move,
 * ReadRows must run before Bottom and CanScrollDown are asked.
 */
#include "lintel/viewers/text/text_scroller.h"

namespace lintel {
namespace {

constexpr size_t MAX_LINES_REMEMBERED = 10000;

}  // namespace

std::vector<TextLine> TextScroller::ReadRows(const std::optional<TextPosition>& hit) {
    std::vector<TextLine> rows;
    TextPosition position = top_;
    while (std::ssize(rows) < rowCount_ && !reader_.AtEnd(position)) {
        rows.push_back(reader_.ReadLine(position, width_, hit));
    }
    bottom_ = position.offset;
    lastRowUsed_ = std::ssize(rows) == rowCount_;
    return rows;
}

void TextScroller::ScrollUp(int rows) {
    for (; rows > 0 && !AtTop(); --rows) {
        if (above_.empty()) FindLinesAbove();
        top_ = above_.back();
        above_.pop_back();
    }
}

void TextScroller::ScrollDown(int rows) {
    for (; rows > 0 && !reader_.AtEnd(top_); --rows) {
        if (above_.size() >= MAX_LINES_REMEMBERED) above_.pop_front();
        above_.push_back(top_);
        reader_.ReadLine(top_, width_);
    }
}

void TextScroller::JumpToEnd() {
    const int64_t end = reader_.TextEnd();
    // In hex an end of 40 gives 40 - 8 + 16 = 48, a row boundary beyond the last row at 32.
    top_ = {reader_.HexMode() ? end - end % HEX_LINE_BYTES + HEX_LINE_BYTES : end};
    above_.clear();
    ScrollUp(rowCount_ - 1);
}

void TextScroller::JumpToLineAt(const TextPosition& position) {
    top_ = reader_.FindLineStartBackward(position, width_);
    above_.clear();
    while (top_ <= position && !reader_.AtEnd(top_)) ScrollDown(1);
    // The loop stops one line past the wanted one.
    if (!above_.empty()) ScrollUp(1);
}

void TextScroller::FollowFile() {
    if (!reader_.FollowSize()) return;
    if (reader_.AtEnd(top_)) JumpToEnd();
    // Brings bottom_ and lastRowUsed_ up to date for the key about to be handled.
    ReadRows(std::nullopt);
}

void TextScroller::FindLinesAbove() {
    TextPosition position = reader_.FindLineStartBackward(top_, width_);
    // Pushes at least one place, which ScrollUp needs for its back().
    do {
        above_.push_back(position);
        reader_.ReadLine(position, width_);
    } while (position < top_ && !reader_.AtEnd(position));
}

}  // namespace lintel
