// Splitting, joining and re-breaking lines. A break that is made to fit the screen leaves a continuation
// line, so it adds nothing to the file and drops nothing from it. Indexes into `Lines` count from 0.
#pragma once

#include <string>

#include "lintel/editor/text_store.h"

namespace lintel {

// A copy of some lines of the text, with all that continues them, on which a command works before it knows
// whether the result will fit.
class Draft {
public:
    Draft(int first, int last);

    // Puts `lines` in the place of what was copied. False, and no change, when there is no room.
    bool Commit();

    Lines lines;

private:
    int first_;
    int count_;
};

// Puts `overflow` in front of the line at `index` if that is a continuation, and else on a new one there.
void ReflowText(Lines& lines, int index, std::string overflow);
// The same for a word that is being typed, which does not push hyphenated words along whole.
void CarryText(Lines& lines, int index, std::string carry);
// Adds a line, as several if it is too long.
void AppendLine(Lines& lines, EditorLine line);

// Makes a real line break before a column.
void SplitLine(Lines& lines, int index, int column);
// Joins the next line to the one at `index`. Returns the column of the seam, or the end of the line if the
// seam did not stay on it.
int JoinLines(Lines& lines, int index);

}  // namespace lintel
