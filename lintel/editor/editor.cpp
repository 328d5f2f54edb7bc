/*
 * Runs one editing session from loading to leaving. EditFile loads the text; then a loop redraws
 * the screen, lets the user edit one line in a field, and acts on the key that ended the field.
 * One table both ends the field and picks the action, while Esc and F10 stand apart because they
 * can end the session. Text, cursor and marks outlive the call, so they are reset after each
 * session as well as at start-up.
 */
#include "lintel/editor/editor.h"

#include <algorithm>

#include "lintel/editor/block_marks.h"
#include "lintel/editor/conversions.h"
#include "lintel/editor/cursor_moves.h"
#include "lintel/editor/cut_buffer.h"
#include "lintel/editor/editor_files.h"
#include "lintel/editor/editor_screen.h"
#include "lintel/editor/line_editing.h"
#include "lintel/shell/commands/run_command.h"
#include "lintel/shell/directory_list.h"
#include "lintel/shell/key_bindings.h"
#include "lintel/ui/clock_display.h"
#include "lintel/ui/events.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/options.h"
#include "lintel/ui/scoped_value.h"
#include "lintel/ui/upcalls.h"

namespace lintel {
namespace {

void RunShell() {
    if (RunDosCommand("", "")) EditorFileWritten = false;
}

// Toggling with no marking open would begin a new one, so the end of a drag counts only while one
// waits for its end.
void EndDrag() {
    if (FinishEdit) ToggleMarking();
}

constexpr KeyBinding EDITOR_KEYS[] = {
    // The cursor
    {KEY_UP, EditorLineUp},
    {KEY_DOWN, [] { EditorLineDown(false); }},
    {KEY_PGUP, EditorPageUp},
    {KEY_PGDN, EditorPageDown},
    {KEY_CTRL_HOME, GoToTextStart},
    {KEY_CTRL_END, GoToTextEnd},
    {KEY_F8, [] { SearchEditorText(true); }},
    {ShiftF(8), [] { SearchEditorText(false); }},

    // These come only from the edges of a line.
    {KEY_LEFT, LeftToPreviousLine},
    {KEY_RIGHT, RightToNextLine},
    {KEY_CTRL_LEFT, WordLeftToPreviousLine},
    {KEY_CTRL_RIGHT, WordRightToNextLine},
    {KEY_BACKSPACE, JoinWithPreviousLine},

    // Lines
    {KEY_ENTER, SplitLineAtCursor},
    {KEY_F6, InsertEditorLine},
    {KEY_F7, DeleteEditorLine},

    // Blocks
    {Alt('B'), ToggleMarking},
    {KEY_DRAG_END, EndDrag},
    {Alt('C'), [] { CutOrCopyBlock(true); }},
    {Alt('O'), [] { CutOrCopyBlock(false); }},
    {Alt('P'), PasteCutBuffer},
    {Alt('R'), ResetBlockOrBuffer},
    {Alt('V'), ViewCutBuffer},

    // Files
    {KEY_F4, InsertTextFile},
    {KEY_F5, PrintEditorText},
    {Alt('A'), SaveUnderNewName},
    {Alt('E'), ExportCutBuffer},
    {Alt('S'), [] { SaveEditorFileWithRetry(); }},

    // Conversions
    {Alt('W'), [] { ConvertCodePage(ForeignCodePage::Windows); }},
    {Alt('M'), [] { ConvertCodePage(ForeignCodePage::Macintosh); }},
    {Alt('H'), StripHtmlTags},
    {Alt('I'), StripMenuMarkup},

    // The rest of the program
    {KEY_F1, [] { Upcalls.contextHelp(HELP_EDITOR); }},
    {KEY_F3, ToggleQuickPaging},
    {ShiftF(5), RunShell},
};

// Built from the table, so that a key bound there also makes the line field return.
KeyList ExitKeys() {
    KeyList keys = {KEY_ESC, KEY_F10};
    for (const KeyBinding& binding : EDITOR_KEYS) keys.push_back(binding.key);
    return keys;
}

// False when the user has left.
bool HandleKey(KeyWord key) {
    if (key == KEY_ESC) {
        return EditorModified && !AskYesNo("Any changes you have just made to this file",
                                           "will be discarded.  Is that what you want to do?");
    }
    // Leaving takes both a yes and a successful save; a no or a failed save goes back to the text.
    if (key == KEY_F10) {
        return !AskAboutEditedFile("Ready to save this file, with any changes you made.",
                                   "Is that what you want to do?") ||
               !SaveEditorFileWithRetry();
    }
    // NO_KEY, which a mouse drag returns, has no entry, so it merely leads to another redraw.
    if (const auto found = std::ranges::find(EDITOR_KEYS, key, &KeyBinding::key);
        found != std::end(EDITOR_KEYS)) {
        found->action();
        if (CapacityReached) Beep();
    }
    return true;
}

void EditorLoop() {
    const KeyList exitKeys = ExitKeys();
    KeyWord key = NO_KEY;
    do {
        FollowCursor();
        StretchBlockToCursor();
        RedrawEditorText();
        DrawEditorHelpLines();
        // Cleared after the redraw, which reads CapacityReached to show its notice, and before the
        // field, which can set it again.
        EditorMemoryWarned = CapacityReached = false;
        HelpPage = HELP_EDITOR;
        key = EditCurrentLine(exitKeys);
    } while (HandleKey(key));
    KeyCode = key;
    AbortFlag = key == KEY_ESC;
}

void ResetEditor() {
    FreeEditorText();
    ResetBlockMarks();
    GoToTextStart();
    EditorFileWritten = false;
}

}  // namespace

void EditFile(const std::string& path) {
    const ScopedValue noClock(ClockVisible, false);
    const HotAreaScope areas;
    HelpPage = HELP_EDIT_NAME;
    if (LoadEditorFile(path)) EditorLoop();
    ForgetEditorFile();
    // Tested even when loading failed, since loading may have created the file. ResetEditor clears
    // the flag, so it must come after this.
    if (EditorFileWritten) ReadDirectory(false, false);
    ResetEditor();
}

void InitEditorUnit() {
    Upcalls.reflowBelowCursor = ReflowBelowCursor;
    ResetEditor();
}

}  // namespace lintel
