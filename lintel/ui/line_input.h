// Editing one line of text in a field on the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lintel/ui/colours.h"
#include "lintel/ui/hot_areas.h"
#include "lintel/ui/keys.h"

namespace lintel {

using KeyList = std::vector<KeyWord>;
// Tells whether a character may be typed.
using CharSet = bool (*)(char character);

// Letters, digits and the punctuation of DOS names: with the drive colon and backslash, or with wildcards.
bool IsPathChar(char character);
bool IsMaskChar(char character);
// Everything from the blank to chr(254).
bool IsTextChar(char character);

struct InputField {
    int row = 0;
    int col = 0;
    int maxLen = 0;
    CharSet permittedChars = IsTextChar;
    bool upperCase = false;
    KeyList exitKeys = {KEY_ENTER, KEY_ESC};
    Attribute attrAfter = ATTR_NORMAL;
    Attribute attrEditing = ATTR_REVERSE;
    // A click on one is the same as its key.
    std::vector<KeyButton> buttons = {};
    // A click in one ends the input, with its code in `CommandCode`. The codes lie above `maxLen`.
    HotAreas exitAreas = {};
    // The exit keys after which the text is not used. Once the field has dropped a character, nothing else
    // ends the input until the user has changed the text.
    KeyList discardKeys = {KEY_ESC};
    // A command, a path or a name is carried out as it stands, so only an exit key or a button ends the
    // input, and a text that has lost a character is refused. Any other text (a number, a text to search
    // for) may also be ended by a word move at its edge or the middle button, and is used cut.
    bool holdsName = true;
    // Where the part of the text that `ProposalAt` follows begins: 0 for all of it.
    int followedFrom = 0;
};

// Kept from one field to the next.
inline bool InsertMode = true;

// Above 0 it makes the next field a line of the editor: the cursor starts in this column of the field, may
// move beyond the text, and is left here afterwards; typing in a full line wraps it.
inline int EditorColumn = 0;
// What the editor asks of such a field: to show a marked stretch, and to return after every event.
inline int BlockMarkStart = 0;
inline int BlockMarkLength = 0;
inline bool FinishEdit = false;
// After typing behind a full line: the end that was cut off it, and then the character typed.
inline std::string WrapCarry;
// After typing inside a full line: the cursor went with its end, and `EditorColumn` counts within that.
inline bool CursorWrapped = false;

// Where the text that the last field started with, from its `followedFrom` on, now stands in it; nothing
// unless that part is still in one piece.
inline std::optional<int> ProposalAt;

// Returns whether the text was changed. The key that ended the input stays in `KeyCode`. Of the screen's hot
// areas only the help label stays active, except in the editor, where a click on any ends the input. A text
// longer than the field is shown cut, but comes back whole unless the user changed it.
bool EditLine(const InputField& field, std::string& text);

// A label and a field for a name on the message line. False when the answer is empty or Esc was pressed.
bool AskName(std::string_view label, int labelCol, int fieldCol, int maxLen, std::string& text,
             CharSet permittedChars = IsPathChar, int followedFrom = 0);

bool KeyInList(KeyWord key, const KeyList& list);
void InitLineInput();

}  // namespace lintel
