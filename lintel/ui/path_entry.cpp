/*
 * Asks for a path or a command in a field on the bottom rows and turns the typed text into what
 * the caller can use. Both prompts go through `EditWithHistory`, which starts the field anew with
 * another text for each Up or Down and returns on any other key. That key travels in `KeyCode`, so
 * nothing may change it before the prompt has tested it. Answers are put into the histories in
 * their final form. `ProposalAt` tells where an offered text still stands in the field, and it has
 * to be read before another field is edited.
 */
#include "lintel/ui/path_entry.h"

#include "lintel/ui/events.h"
#include "lintel/ui/line_input.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"
#include "lintel/ui/upcalls.h"
#include "platform/dos/host_paths.h"

namespace lintel {
namespace {

constexpr size_t HISTORY_SIZE = 10;

// Shared by both prompts, whose button columns count on its exact length.
const std::string HISTORY_KEYS =
    std::string("~ ") + GLYPH_UP_ARROW + "  " + GLYPH_DOWN_ARROW + " ~ = History    ~ Esc ~ = Abort";

// The buttons serve twice: as areas to click and as the keys that end the edit. `label` is only a
// view, so its text must outlive the prompt.
struct Prompt {
    std::string_view label;
    std::string keyLine;
    std::vector<KeyButton> buttons;
    CharSet permittedChars;
    bool upperCase;
};

bool StepsThroughHistory(KeyWord key) { return key == KEY_UP || key == KEY_DOWN; }

void EditPrompt(const Prompt& prompt, const HistoryList& history, std::string& text) {
    GreyMenuBar();
    ClearBottomRows(BarText);
    WriteKeyLine(ScreenRows, prompt.keyLine);
    WriteAt(ScreenRows - 1, 1, FgWhite + BgBlack, prompt.label);
    ClearHotAreas();

    // The field begins right after the label and leaves the last column free: a label of 20
    // characters gives column 21 and width 59, which ends at column 79.
    InputField field{ScreenRows - 1,        Length(prompt.label) + 1, ScreenCols - 1 - Length(prompt.label),
                     prompt.permittedChars, prompt.upperCase,         {}};
    field.buttons = prompt.buttons;
    field.discardKeys = {KEY_ESC, KEY_F8, KEY_UP, KEY_DOWN};
    for (const KeyButton& button : prompt.buttons) {
        // With an empty history Up and Down are not exit keys, as there is nothing to step to.
        if (!history.empty() || !StepsThroughHistory(button.key)) field.exitKeys.push_back(button.key);
    }
    EditLine(field, text);
}

// Edits `text` until a key other than Up or Down ends it. Those two step through the history, in which
// place 0 is the text that the prompt started with. Returns the place of the text that was edited last.
int EditWithHistory(const Prompt& prompt, const HistoryList& history, std::string& text) {
    const std::string start = text;
    const int count = static_cast<int>(history.size());
    for (int place = 0;;) {
        EditPrompt(prompt, history, text);
        if (!StepsThroughHistory(KeyCode)) return place;
        // Adding `count` is one step back in a ring of `count` + 1 places. With 3 entries Up goes
        // 0, 1, 2, 3, 0, and Down from 0 gives (0 + 3) % 4 = 3.
        place = (place + (KeyCode == KEY_UP ? 1 : count)) % (count + 1);
        // If the newest entry equals the starting text, place 1 would look like place 0, so it is
        // passed over: Down goes to 0, Up to 2. With a single entry Up stays at 1.
        if (place == 1 && history[0] == start) place = KeyCode == KEY_DOWN ? 0 : std::min(2, count);
        // Stepping drops what was typed; place 0 brings back the original text, not the edited
        // one.
        text = place == 0 ? start : history[place - 1];
    }
}

}  // namespace

void AddToHistory(const std::string& text, HistoryList& list) {
    // The copy is needed because `text` may be an element of `list`, which the erase would
    // overwrite or remove.
    std::string newest = text;
    // A repeated answer moves to the front instead of appearing twice, so the list grows by one at
    // most and a single `pop_back` keeps the limit.
    std::erase(list, newest);
    list.insert(list.begin(), std::move(newest));
    if (list.size() > HISTORY_SIZE) list.pop_back();
}

PathAnswer EnterPath(std::string path, std::string_view prompt) {
    const int row = ScreenRows;
    const Prompt pathPrompt{prompt,
                            "~ ENTER ~ = Go    ~ F8 ~ = Tree Chart    " + HISTORY_KEYS,
                            {{row, 22, 25, KEY_F8},
                             {row, 6, 12, KEY_ENTER},
                             {row, 43, 45, KEY_UP},
                             {row, 46, 48, KEY_DOWN},
                             {row, 63, 67, KEY_ESC}},
                            IsPathChar,
                            true};
    bool treeUsed = false;
    // Each return from the tree starts the field again with the picked directory or, if none was
    // picked, with the last starting text. Anything typed before F8 is dropped.
    for (std::string start = path;; path = start) {
        EditWithHistory(pathPrompt, PathHistory, path);
        if (KeyCode != KEY_F8) break;
        if (const std::string picked = Upcalls.browseDirectoryTree(); !picked.empty()) start = picked;
        treeUsed = true;
        RedrawMainScreen();
    }
    ClearRows(ScreenRows - 2, 3, FgGray + BgBlack);
    PlaceCursor(ScreenRows - 3, 1);
    if (KeyCode == KEY_ESC) return {CurrentPath, false, treeUsed};

    // The diskette in A: or B: may have been changed, so its directory is never "the same".
    const bool accepted = path != CurrentPath || CurrentPath[0] < 'C';
    // An empty answer is returned before it can be expanded to a directory or enter the history.
    if (path.empty()) return {path, accepted, treeUsed};
    // A single letter means a drive: "D" becomes "D:" and is then expanded to a full path. The
    // history gets that expanded form, so different spellings of one directory share an entry.
    if (path.size() == 1 && dos::IsLetter(path[0])) path += ':';
    path = dos::WithBackslash(dos::ListedPath(path));
    AddToHistory(path, PathHistory);
    return {path, accepted, treeUsed};
}

CommandAnswer EnterCommand(const std::string& offer, std::string_view standIn, std::string_view prompt) {
    const int row = ScreenRows;
    std::string shown = offer;
    const int place = EditWithHistory(
        {prompt,
         "~ ENTER ~ = Go    " + HISTORY_KEYS,
         {{row, 16, 22, KEY_ENTER}, {row, 32, 34, KEY_UP}, {row, 35, 37, KEY_DOWN}, {row, 52, 56, KEY_ESC}},
         IsTextChar,
         false},
        CommandHistory, shown);
    std::string command = shown;
    if (place == 0 && ProposalAt && !offer.empty()) command.replace(*ProposalAt, offer.size(), standIn);
    if (KeyCode != KEY_ESC && !command.empty()) AddToHistory(command, CommandHistory);
    return {shown, command};
}

// The zero-based index of the name: for "C:\DOS\EDIT.COM" it is 15 - 8 = 7. A path without a name
// gives its length.
int NameAt(std::string_view path) { return Length(path) - Length(dos::SplitPath(path).FileName()); }

std::string AnsweredPath(const std::string& answer, const std::string& file) {
    const std::string path = dos::ListedPath(answer);
    // Counted in the answer as typed, because `ProposalAt` refers to the field and the expanded
    // path may be longer.
    const int at = NameAt(answer);
    // The position alone is not enough: the offered name must also run to the very end, so
    // "EDIT.COM2" is taken as typed.
    const bool nameLeft = ProposalAt == at && answer.substr(at) == dos::SplitPath(file).FileName();
    if (!nameLeft) return path;
    const std::string directory = dos::SplitPath(path).directory;
    return directory + dos::NameOfCopy(file, directory);
}

}  // namespace lintel
