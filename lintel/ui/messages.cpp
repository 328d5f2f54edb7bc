/*
 * Shows messages and questions in boxes over the screen. ShowMessage saves what its box will
 * cover, then either waits for an answer and puts that back, or leaves the box standing in
 * PersistentBox until a call with MB_CLOSE. AskChoice repeats such a message until an accepted key
 * comes, while AskYesNo draws a box of its own. Answers are given as keys: a letter or a click on
 * a button is turned into the button's key.
 */
#include "lintel/ui/messages.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "lintel/ui/events.h"
#include "lintel/ui/options.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"
#include "platform/pc/machine.h"

namespace lintel {
namespace {

constexpr int MAX_LINE_LENGTH = 76;

struct Button {
    std::string_view label;
    int col;
    KeyWord key;
    char letter;  // answers as well; NUL for none
};

// The place of a box, and what it covers.
struct Box {
    int row, col, height, width;
    ScreenBlock covered;
    pc::CursorPosition cursor;

    int ButtonRow() const { return row + height - 3; }
};

std::optional<Box> PersistentBox;
// A stack, since scopes may nest. An empty entry is pushed too, so that each scope takes back
// exactly its own.
std::vector<std::optional<Box>> BoxesSetAside;

// An empty list means that there is nothing to choose: ShowMessage then closes the box after a
// single DialogWait, whatever that returned with.
std::vector<Button> ButtonsOf(MessageMode mode) {
    switch (mode) {
        case MB_OK_ABORT: return {{" OK [Space] ", 27, KEY_SPACE, 'O'}, {" Abort [ESC] ", 42, KEY_ESC, 'A'}};
        case MB_RETRY_ABORT:
            return {{" Retry [Space] ", 26, KEY_SPACE, 'R'}, {" Abort [ESC] ", 43, KEY_ESC, 'A'}};
        case MB_OK_FORMAT_ABORT:
            return {{" OK [Space] ", 16, KEY_SPACE, 'O'},
                    {" Abort [ESC] ", 53, KEY_ESC, 'A'},
                    {" Format [Ctrl-F] ", 32, Ctrl('F'), '\0'}};
        default: return {};
    }
}

bool Stays(MessageMode mode) { return mode == MB_ESC_TO_ABORT || mode == MB_STAY; }

// Marks for highlighting take no room on the screen, so the limit is raised by their number: a
// line of 80 with 2 marks is cut to 78 characters.
std::string CutToFit(std::string_view line) {
    return Left(line, MAX_LINE_LENGTH + Length(line) - VisibleLength(line));
}

// The area is saved before the box is drawn, with one row and two columns more for the shadow. On
// 25 rows and 80 columns, a text of 40 gives a width of 45 and column 18; the box starts in row 10
// and its first line stands in 12.
Box OpenBox(const std::string& line1, const std::string& line2, MessageMode mode) {
    const int textWidth = std::max({VisibleLength(line1), VisibleLength(line2), Stays(mode) ? 18 : 30});
    const int width = std::min(textWidth + 5, ScreenCols);
    const int height = (line2.empty() ? 7 : 8) - (mode == MB_STAY || mode == MB_ANY_KEY ? 2 : 0);
    const int row = MessageRow(1) - 2;
    const int col = (ScreenCols - width) / 2 + 1;
    Box box{row, col, height, width, SaveRect(row, col, height + 1, width + 2), pc::GetCursorPosition()};
    DrawBox(row, col, height, width);
    WriteHighlightedLine(MessageRow(1), line1, KEEP_COLOURS, KeyText);
    WriteHighlightedLine(MessageRow(2), line2, KEEP_COLOURS, KeyText);
    return box;
}

void CloseBox(const Box& box) {
    RestoreRect(box.row, box.col, box.covered);
    pc::SetCursorPosition(box.cursor);
}

// Only the low byte changes. The cast keeps a negative char from spilling into the high byte.
void UpperCaseKey() { KeyCode = (KeyCode & 0xFF00) | static_cast<uint8_t>(UpperCase(CharOf(KeyCode))); }

void WaitForButton(int row, const std::vector<Button>& buttons) {
    const HotAreaScope areas;
    Command code = 1;
    for (const Button& button : buttons) {
        WriteAt(row, button.col, KeyText, button.label);
        AddHotArea(row, row, button.col, button.col + Length(button.label) - 1, code++);
    }
    for (;; Beep()) {
        DialogWait(HelpPage);
        code = 1;
        for (const Button& button : buttons) {
            const bool byLetter = button.letter != '\0' && UpperCase(CharOf(KeyCode)) == button.letter;
            // The codes are counted again in the order in which the areas were added. This test
            // has to come first, because the others are skipped after a match and code must
            // advance with every button.
            if (CommandCode == code++ || KeyCode == button.key || byLetter) {
                KeyCode = button.key;
                return;
            }
        }
    }
}

}  // namespace

void ShowMessage(std::string_view line1, std::string_view line2, MessageMode mode) {
    if (mode == MB_CLOSE) {
        if (PersistentBox) CloseBox(*PersistentBox);
        PersistentBox.reset();
        return;
    }
    const Box box = OpenBox(CutToFit(line1), CutToFit(line2), mode);
    const int row = box.ButtonRow();
    if (mode == MB_ESC_TO_ABORT) {
        WriteCharsAt(row, 32, "Press ESC to abort.");
        PlaceCursor(row, 51);
    }
    if (Stays(mode)) {
        PersistentBox = box;
        return;
    }

    if (mode == MB_BEEP_OK) Beep();
    if (mode == MB_BEEP_OK || mode == MB_OK) WriteCentred(row, 40, 40, KeyText, " OK [Space] ");
    PlaceCursor(row, 56);
    if (const std::vector<Button> buttons = ButtonsOf(mode); buttons.empty()) {
        DialogWait(HelpPage);
    } else {
        WaitForButton(row, buttons);
    }
    CloseBox(box);
}

// Sets the standing box aside, so that an MB_CLOSE within the scope can't close it.
PersistentBoxScope::PersistentBoxScope() {
    BoxesSetAside.push_back(std::exchange(PersistentBox, std::nullopt));
}

PersistentBoxScope::~PersistentBoxScope() {
    PersistentBox = std::move(BoxesSetAside.back());
    BoxesSetAside.pop_back();
}

bool Refuse(std::string_view line1, std::string_view line2) {
    ShowMessage(line1, line2, MB_BEEP_OK);
    return false;
}

bool AskYesNo(std::string_view line1, std::string_view line2) {
    // The middle is column 40 whatever the width. The prompt starts at 31, which puts its Y at 38
    // and its N at 45; the coloured cells and the click areas, 37 to 39 and 44 to 46, must move
    // along with it.
    const int width = std::max({VisibleLength(line1), VisibleLength(line2), 24});
    const int row = ScreenRows / 2 - 2;
    const int col = 40 - width / 2;
    const int middle = col + width / 2;
    const HotAreaScope areas;
    const SavedScreen saved(row, col - 1, 7, width + 6);

    DrawBox(row, col - 1, 6, width + 4);
    WriteCentred(row + 1, col, col + width + 1, FgBlack + BgGray, VisibleText(line1));
    WriteCentred(row + 2, col, col + width + 1, FgBlack + BgGray, VisibleText(line2));
    WriteAt(row + 4, middle - 9, FgBlack + BgGray, "Press  Y  or  N .");
    WriteAt(row + 4, middle - 3, KeyText, " Y ");
    WriteAt(row + 4, middle + 4, KeyText, " N ");
    const KeyButton buttons[] = {{row + 4, middle - 3, middle - 1, Plain('Y')},
                                 {row + 4, middle + 4, middle + 6, Plain('N')}};
    AddKeyButtons(buttons);

    for (;; Beep()) {
        DialogWait(HelpPage);
        UpperCaseKey();
        TranslateKeyButtons(buttons);
        if (KeyCode == Plain('Y') || KeyCode == Plain('N') || KeyCode == KEY_ESC) break;
    }
    // A click may have left a code, which the caller must not take for a command. Esc ends the
    // question as a no.
    CommandCode = NO_COMMAND;
    return KeyCode == Plain('Y');
}

int MessageRow(int line) { return ScreenRows / 2 + line - 1; }

// The message is closed and shown again after each key that is not accepted. Keys are put in upper
// case before they are compared, so letters in otherAnswers and in the buttons must be capitals.
// The buttons lie where the caller has drawn them; only their click areas are added here.
KeyWord AskChoice(std::string_view line1, std::string_view line2, std::initializer_list<KeyButton> buttons,
                  std::string_view otherAnswers) {
    const HotAreaScope areas;
    AddHelpLabelArea();
    AddKeyButtons(buttons);
    for (;; Beep()) {
        ShowMessage(line1, line2, MB_ANY_KEY);
        UpperCaseKey();
        TranslateKeyButtons(buttons);
        if (KeyCode == KEY_ESC || std::ranges::count(buttons, KeyCode, &KeyButton::key) > 0 ||
            otherAnswers.find(CharOf(KeyCode)) != std::string_view::npos) {
            return KeyCode;
        }
    }
}

void Beep() {
    if (!SoundOff) pc::SoundTone(120, std::chrono::milliseconds(150));
}

// The shadow comes first, because the box then covers most of it. It only recolours, so text under
// it stays readable. A shadow of 2 falls one row down and two columns to the right; with 0 it
// vanishes under the box.
void DrawBox(int row, int col, int height, int width, int shadow) {
    RecolourRect(row + (shadow + 1) / 2, col + shadow, height, width, FgDarkGray + BgBlack);
    FillRect(row, col, height, 1, FgWhite + BgBlack, GLYPH_FULL_BLOCK);
    FillRect(row, col + width - 1, height, 1, FgDarkGray + BgBlack, GLYPH_FULL_BLOCK);
    FillRect(row, col + 1, 1, width - 2, FgWhite + BgGray, GLYPH_UPPER_HALF);
    FillRect(row + height - 1, col + 1, 1, width - 2, FgDarkGray + BgGray, GLYPH_LOWER_HALF);
    FillRect(row + 1, col + 1, height - 2, width - 2, FgBlack + BgGray);
}

// Forgets a standing box without putting back what it covered.
void InitMessages() { PersistentBox.reset(); }

}  // namespace lintel
