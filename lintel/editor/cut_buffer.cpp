/*
 * Moves text between the editor and the cut buffer, a list of lines that keep their continuation
 * marks. Cutting copies the block first and then replaces its lines by what stood around it.
 * Pasting splits the cursor line, puts the pieces between the halves and joins both seams. The
 * work is prepared on copies, and the cursor is worked out from the positions before the change.
 */
#include "lintel/editor/cut_buffer.h"

#include <algorithm>

#include "lintel/editor/block_marks.h"
#include "lintel/editor/cursor_moves.h"
#include "lintel/editor/editor_screen.h"
#include "lintel/editor/reflow.h"
#include "lintel/ui/events.h"
#include "lintel/ui/messages.h"
#include "platform/dos/heap.h"

namespace lintel {
namespace {

constexpr int BYTES_PER_PIECE = 4;

int BlockLineCount() { return BlockEnd.line - BlockStart.line + 1; }

int CharsBefore(LineAndColumn position) { return GetEditorLine(position.line).CharsBefore(position.column); }

Lines CopyOfBlock() {
    Lines pieces(EditorLines.begin() + BlockStart.line - 1, EditorLines.begin() + BlockEnd.line);
    // The end is cut off before the start, since in a block on one line both act on the same
    // string. With 4 characters before the end and 2 before the start, "abcdef" becomes "abcd" and
    // then "cd"; the other way round the end would be off by 2.
    pieces.back().text.resize(CharsBefore(BlockEnd));
    pieces.front().text.erase(0, CharsBefore(BlockStart));
    pieces.front().continues = false;
    return pieces;
}

// What stands before and behind the block on its first and last line. The two are not joined, but no line
// break comes between them unless the block holds one.
Lines AroundBlock() {
    const EditorLine& first = GetEditorLine(BlockStart.line);
    const EditorLine head{Left(first.text, CharsBefore(BlockStart)), first.continues};
    const std::string tail = GetEditorLine(BlockEnd.line).text.substr(CharsBefore(BlockEnd));
    if (BlockLineCount() == 1) return {{head.text + tail, head.continues}};

    // Looks at the lines after the first up to the last of the block: one that does not continue
    // its predecessor is a real line break.
    const bool unbroken =
        std::all_of(EditorLines.begin() + BlockStart.line, EditorLines.begin() + BlockEnd.line,
                    [](const EditorLine& line) { return line.continues; });
    // With nothing before the block, the tail takes the place of the head and no empty line is
    // left.
    if (head.text.empty()) return {{tail, head.continues && unbroken}};
    return {head, {tail, unbroken}};
}

// The cursor stays with its character, or if that is cut, goes to where the block was.
void RemoveBlock() {
    const Lines around = AroundBlock();
    const LineAndColumn cursor{EditorCurrentLine, CursorColumn};
    if (cursor >= BlockEnd) {
        const int tailColumn = BlockLineCount() == 1 ? BlockStart.column : around.back().Indent() + 1;
        // On the end line the cursor moves with the tail. For a block from column 3 to 7 on one
        // line, column 10 becomes 10 + 3 - 7 = 6.
        if (cursor.line == BlockEnd.line) CursorColumn += tailColumn - BlockEnd.column;
        // A block of 3 lines that leaves a head and a tail takes away 1 line; one within a single
        // line takes away none.
        EditorCurrentLine -= BlockLineCount() - CountOf(around);
    } else if (cursor > BlockStart) {
        EditorCurrentLine = BlockStart.line;
        CursorColumn = BlockStart.column;
    }
    ReplaceEditorLines(BlockStart.line, BlockLineCount(), around);
    // Comes after the replacement, which still needs the marks that this resets.
    MarkTextChanged();
    if (EditorCurrentLine < TopLine || EditorCurrentLine > BottomLine()) TopLine = EditorCurrentLine;
}

}  // namespace

void CutOrCopyBlock(bool cut) {
    if (!BlockMarked()) return Beep();
    // Emptied before the memory is measured, so the old contents do not count against the new.
    // They are gone even if the check then fails, but the text and its marks stay.
    CutBufferLines.clear();
    if (dos::MaxAvail() < BlockLineCount() * BYTES_PER_PIECE + EDITOR_MEMORY_RESERVE) {
        return ShowMessage("Insufficient memory for cut buffer.", "", MB_BEEP_OK);
    }
    CutBufferLines = CopyOfBlock();
    cut ? RemoveBlock() : ResetBlockMarks();
}

// A marked block goes first, so clearing the buffer as well takes a second call.
void ResetBlockOrBuffer() { BlockStart.line > 0 ? ResetBlockMarks() : CutBufferLines.clear(); }

void PasteCutBuffer() { CutBufferLines.empty() ? Beep() : PasteLines(CutBufferLines); }

void ViewCutBuffer() {
    const int count = CountOf(CutBufferLines);
    if (count == 0) return Beep();
    WriteMessageLine("Viewing Cut Buffer");
    WriteStatusLine(count > VisibleRows() ? "Arrows/PgUp/PgDn page, any other key returns"
                                          : "Press any key or click mouse to return");
    const HotAreaScope areas;
    const std::vector<KeyButton> buttons = PagingButtons();
    AddKeyButtons(buttons);
    for (int first = 1;;) {
        DrawCutBuffer(first);
        GetEvent();
        TranslateKeyButtons(buttons);
        const bool back = KeyCode == KEY_PGUP || KeyCode == KEY_UP;
        if (!back && KeyCode != KEY_PGDN && KeyCode != KEY_DOWN) return;
        // Goes by whole windows: 60 lines in 20 rows start at 1, 21 and 41. A step to 61 or below
        // 1 keeps the page and beeps, or leaves the view if a command has come in.
        if (const int next = first + (back ? -VisibleRows() : VisibleRows()); next >= 1 && next <= count) {
            first = next;
        } else if (CommandCode == NO_COMMAND) {
            Beep();
        } else {
            return;
        }
    }
}

void PasteLines(const Lines& pieces) {
    if (pieces.empty()) return;
    Draft draft(EditorCurrentLine, EditorCurrentLine);
    SplitLine(draft.lines, 0, CursorColumn);
    // The order is now head, pieces, tail, with the last piece at index CountOf(pieces).
    draft.lines.insert(draft.lines.begin() + 1, pieces.begin(), pieces.end());
    // The rear seam is joined first, because joining the front one could shift the index of the
    // last piece.
    const int endColumn = JoinLines(draft.lines, CountOf(pieces));
    const int startColumn = JoinLines(draft.lines, 0);
    // The cursor is left alone when the draft is not accepted.
    if (!draft.Commit()) return;

    // At the start of a line the cursor is pushed along; anywhere else it stays before the new text.
    if (CursorColumn == 1) EditorCurrentLine += CountOf(pieces) - 1;
    CursorColumn = CursorColumn == 1 ? endColumn : startColumn;
    FollowCursorDown();
}

}  // namespace lintel
