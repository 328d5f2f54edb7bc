#include "lintel/editor/reflow.h"

#include <algorithm>
#include <utility>

#include "lintel/editor/block_marks.h"
#include "lintel/ui/word_break.h"

namespace lintel {
namespace {

constexpr int FULL = MAX_EDITOR_LINE;
constexpr int HALF = FULL / 2;
constexpr BreakRule REFLOW_RULE{FULL, HALF, HALF + 1, FULL, Hyphens::WhenNoBlank};
constexpr BreakRule CARRY_RULE{FULL, HALF, HALF + 1, FULL, Hyphens::LikeBlanks};
constexpr BreakRule JOIN_RULE{FULL, HALF, HALF, FULL, Hyphens::Ignored};

std::string CutOff(EditorLine& line, int kept) {
    std::string rest = line.text.substr(kept);
    line.text.resize(kept);
    return rest;
}

// Takes off and returns what does not fit on the line.
std::string BreakOff(EditorLine& line, const BreakRule& rule) {
    if (line.Width() <= MAX_EDITOR_LINE) return "";
    return CutOff(line, BreakPosition(line.Shown(), rule) - line.Indent());
}

// One step of a reflow; returns the overflow for the next.
std::string PushOnto(Lines& lines, int index, const std::string& overflow, const BreakRule& rule) {
    if (index == CountOf(lines) || !lines[index].continues) lines.insert(lines.begin() + index, {"", true});
    lines[index].text.insert(0, overflow);
    return BreakOff(lines[index], rule);
}

}  // namespace

Draft::Draft(int first, int last) : first_(first) {
    while (last < EditorLineCount() && GetEditorLine(last + 1).continues) ++last;
    lines.assign(EditorLines.begin() + first - 1, EditorLines.begin() + last);
    count_ = CountOf(lines);
}

bool Draft::Commit() {
    const int added = CountOf(lines) - count_;
    if (added > 0 ? !RoomForLines(added) : !RoomForText()) return false;
    ReplaceEditorLines(first_, count_, std::move(lines));
    MarkTextChanged();
    return true;
}

void ReflowText(Lines& lines, int index, std::string overflow) {
    while (!overflow.empty()) overflow = PushOnto(lines, index++, overflow, REFLOW_RULE);
}

void CarryText(Lines& lines, int index, std::string carry) {
    ReflowText(lines, index + 1, PushOnto(lines, index, carry, CARRY_RULE));
}

void AppendLine(Lines& lines, EditorLine line) {
    std::string overflow = BreakOff(line, REFLOW_RULE);
    lines.push_back(std::move(line));
    ReflowText(lines, CountOf(lines), std::move(overflow));
}

void SplitLine(Lines& lines, int index, int column) {
    std::string rest = CutOff(lines[index], lines[index].CharsBefore(column));
    lines.insert(lines.begin() + index + 1, {std::move(rest)});
}

int JoinLines(Lines& lines, int index) {
    EditorLine& line = lines[index];
    const int widthBefore = line.Width();
    line.text += lines[index + 1].text;
    lines.erase(lines.begin() + index + 1);
    std::string overflow = BreakOff(line, JOIN_RULE);
    const int seam = std::min(widthBefore, line.Width()) + 1;
    ReflowText(lines, index + 1, std::move(overflow));
    return seam;
}

}  // namespace lintel
