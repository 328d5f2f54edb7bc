// The text being edited, as the lines that the screen shows, and the cursor in it. Lines and columns count
// from 1. Every command asks for room before it changes anything, so a refusal leaves the text as it was.
#pragma once

#include <string>
#include <vector>

#include "lintel/ui/text.h"
#include "lintel/viewers/text/text_line.h"

namespace lintel {

constexpr int MAX_EDITOR_LINE = 80;
// With less free memory than this the text may not grow.
constexpr int EDITOR_MEMORY_RESERVE = 1024;

struct EditorLine {
    std::string text;
    // No line break lies between this line and the one before. It shows behind a mark, which takes column 1.
    bool continues = false;
    // An empty line that was put between two rows of a wrapped one. They belong together again when it goes.
    bool interrupts = false;

    int Indent() const { return continues ? 1 : 0; }
    int Width() const { return Indent() + Length(text); }
    std::string Shown(char mark = CONTINUATION_MARK) const { return continues ? mark + text : text; }
    // The number of characters of the text that lie before a column.
    int CharsBefore(int column) const;
};
using Lines = std::vector<EditorLine>;

inline int CountOf(const Lines& lines) { return static_cast<int>(lines.size()); }

// Never empty while the editing loop runs.
inline Lines EditorLines;
inline Lines CutBufferLines;
inline int EditorCapacity = 0;
inline bool EditorModified = false;
// What the file held when it was loaded or last saved.
inline std::string KnownBytes;

inline int EditorCurrentLine = 1;
// May lie beyond the text of the line, and is 81 behind a full one.
inline int CursorColumn = 1;

// Why something was refused during the present command.
inline bool EditorMemoryWarned = false;
inline bool CapacityReached = false;

inline int EditorLineCount() { return CountOf(EditorLines); }
inline const EditorLine& GetEditorLine(int number) { return EditorLines[number - 1]; }
inline const EditorLine& CursorLine() { return GetEditorLine(EditorCurrentLine); }

// Both see to it that the user learns of a refusal.
bool RoomForText();
bool RoomForLines(int count);

// False when there is no room.
bool StoreEditorLine(int number, std::string text);
void ReplaceEditorLines(int first, int count, Lines lines);
// For a line that is about to go: what continues it must not be left continuing the line before.
void DetachContinuation(int number);

void FreeEditorText();

}  // namespace lintel
