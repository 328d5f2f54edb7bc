/*
 * Edits the cursor line in an input field and carries out the commands that split, join, insert
 * and delete lines. The field works on a copy of the line's text, which is stored when it has
 * changed. Changes that spread over several lines are prepared in a Draft, and the cursor moves
 * only after its Commit succeeds, so a refusal leaves the cursor where it was. Keys, clicks and
 * drags all leave through EditCurrentLine as a key for the editor's loop.
 */
#include "lintel/editor/line_editing.h"

#include <algorithm>
#include <utility>

#include "lintel/editor/block_marks.h"
#include "lintel/editor/cursor_moves.h"
#include "lintel/editor/editor_screen.h"
#include "lintel/editor/reflow.h"
#include "lintel/ui/events.h"
#include "lintel/ui/messages.h"

namespace lintel {
namespace {

// Above the codes of the cells of the field.
constexpr Command FIRST_BUTTON = 501;

// Without the cast, characters above 127 would be negative where char is signed, and be refused.
bool IsEditorChar(char character) { return static_cast<uint8_t>(character) >= ' '; }

// Puts the cursor behind the first `count` characters that continue its line, wherever they have flowed.
void MoveIntoContinuation(int count) {
    // With a count of 12 and following lines of 5 and 20 characters, the first takes 5 and the
    // cursor lands behind the 7th character of the second. The lines below must hold at least
    // `count` characters.
    for (++EditorCurrentLine; count > Length(CursorLine().text); ++EditorCurrentLine) {
        count -= Length(CursorLine().text);
    }
    CursorColumn = CursorLine().Indent() + count + 1;
    FollowCursorDown();
}

void WrapCursorLine(const std::string& kept, const std::string& carry) {
    // The line goes in whole first, so that a refusal costs only the character typed last.
    if (!StoreEditorLine(EditorCurrentLine, kept + Left(carry, Length(carry) - 1))) return;
    Draft draft(EditorCurrentLine, EditorCurrentLine);
    draft.lines[0].text = kept;
    CarryText(draft.lines, 1, carry);
    if (draft.Commit()) MoveIntoContinuation(Length(carry));
}

// The field holds the text of the line, without its continuation mark.
void RunLineField(const KeyList& exitKeys) {
    const int indent = CursorLine().Indent();
    const Attribute colours = FgGray + BgBlue;
    const ColumnRange marked = MarkedColumns(EditorCurrentLine);
    std::string text = CursorLine().text;

    // The field counts columns from the start of the text, the screen from the edge, so the indent
    // comes off here and is added back afterwards.
    BlockMarkStart = marked.first - indent;
    BlockMarkLength = marked.count;
    EditorColumn = std::max(CursorColumn - indent, 1);
    const bool changed = EditLine({FirstTextRow + EditorCurrentLine - TopLine, indent + 1,
                                   MAX_EDITOR_LINE - indent, IsEditorChar, false, exitKeys, colours, colours},
                                  text);
    const int column = std::exchange(EditorColumn, 0);
    CursorColumn = column + indent;
    // Leaving before the reset keeps the marks while the user merely moves through lines.
    if (!changed) return;

    ResetBlockMarks();
    if (!WrapCarry.empty()) return WrapCursorLine(text, std::exchange(WrapCarry, ""));
    StoreEditorLine(EditorCurrentLine, std::move(text));
    // Column 4 in the field means that three characters stand before the cursor.
    if (CursorWrapped) MoveIntoContinuation(column - 1);
}

}  // namespace

KeyWord EditCurrentLine(const KeyList& exitKeys) {
    const HotAreaScope areas;
    const std::vector<KeyButton> buttons = EditorButtons();
    const int lastRow = FirstTextRow + std::min(EditorLineCount(), BottomLine()) - TopLine;
    AddKeyButtons(buttons, FIRST_BUTTON);
    AddHotArea(FirstTextRow, lastRow, 1, ScreenCols, CMD_DRAG_START);

    // Read before the field runs, to tell a new press from a drag already under way.
    const bool wasDragging = Dragging;
    RunLineField(exitKeys);
    TranslateKeyButtons(buttons, FIRST_BUTTON);
    if (CommandCode != CMD_DRAG_START && CommandCode != CMD_DRAGGING) return KeyCode;

    // A press starts a marking, or ends one that was begun from the keyboard.
    MoveCursorToMouse();
    if (!wasDragging) {
        MouseSelecting = true;
        ToggleMarking();
    }
    return NO_KEY;
}

bool ReflowBelowCursor(std::string overflow) {
    Draft draft(EditorCurrentLine, EditorCurrentLine);
    ReflowText(draft.lines, 1, std::move(overflow));
    return RoomForText() && draft.Commit();
}

void SplitLineAtCursor() {
    // When overwriting, Enter splits nothing and just moves on.
    if (InsertMode) {
        Draft draft(EditorCurrentLine, EditorCurrentLine);
        SplitLine(draft.lines, 0, CursorColumn);
        if (!draft.Commit()) return;
    }
    RightToNextLine();
}

void JoinWithPreviousLine() {
    if (EditorCurrentLine == 1) return Beep();
    Draft draft(EditorCurrentLine - 1, EditorCurrentLine);
    const int seam = JoinLines(draft.lines, 0);
    if (!draft.Commit()) return;
    --EditorCurrentLine;
    CursorColumn = seam;
}

void InsertEditorLine() {
    if (!RoomForLines(1)) return;
    ReplaceEditorLines(EditorCurrentLine, 0, {{"", false, CursorLine().continues}});
    MarkTextChanged();
}

void DeleteEditorLine() {
    // Must come first, while the line to be deleted still has this number.
    DetachContinuation(EditorCurrentLine);
    ReplaceEditorLines(EditorCurrentLine, 1, {});
    MarkTextChanged();
}

}  // namespace lintel
