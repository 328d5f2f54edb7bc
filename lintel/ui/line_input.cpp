/*
 * Edits one line of text in a field on the screen, either an ordinary field or a line of the
 * editor. EditLine builds a LineInput, whose Run draws the field, waits for an event and passes it
 * to HandleEvent until finished_ is set. Events arrive in the globals KeyCode and CommandCode, and
 * what is left there tells the caller how the input ended. Ordinary changes go through Replace,
 * which keeps account of lost characters and of where the proposed text now stands; the two wraps
 * of a full editor line set the text themselves.
 */
#include "lintel/ui/line_input.h"

#include <algorithm>
#include <utility>

#include "lintel/ui/events.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/options.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"
#include "lintel/ui/upcalls.h"
#include "lintel/ui/word_break.h"
#include "platform/base/names.h"

namespace lintel {
namespace {

constexpr pc::CursorShape INSERT_CURSOR{4, 7};
constexpr pc::CursorShape OVERTYPE_CURSOR{6, 7};

// The cells of the field take the codes from 1 on.
constexpr Command FIRST_BUTTON = 601;

bool IsNameChar(char c) {
    return dos::IsLetter(c) || dos::IsDigit(c) || dos::IsOneOf(c, "!\"#$%&'-.=@[]_`~");
}

class LineInput {
public:
    // proposalLength_ and followedLength_ count the text before it is cut: 20 characters with
    // maxLen 12 and followedFrom 5 give 20 and 15, while text_ holds 12.
    LineInput(const InputField& field, std::string_view text, int editorColumn)
        : field_(field),
          inEditor_(editorColumn > 0),
          proposalLength_(Length(text)),
          followedLength_(proposalLength_ - field.followedFrom),
          proposalAt_(field.followedFrom),
          text_(Left(text, field.maxLen)) {
        if (inEditor_) cursor_ = std::min(editorColumn - 1, std::max(RightLimit(), Length(text_)));
    }

    const std::string& Text() const { return text_; }
    bool Changed() const { return changed_; }
    int Column() const { return cursor_ + 1; }
    std::optional<int> ProposalPosition() const { return proposalAt_; }

    void Run() {
        const HotAreaScope areas(CopyHotAreas());
        SetHotAreas();
        // firstEvent holds for one event only, so a cursor key or a click before the first
        // character keeps the proposed text.
        for (bool firstEvent = true; !finished_; firstEvent = false) {
            Draw(field_.attrEditing, inEditor_ ? ' ' : GLYPH_MIDDLE_DOT);
            SetCursorShape(InsertMode ? INSERT_CURSOR : OVERTYPE_CURSOR);
            PlaceCursor(field_.row, std::min(field_.col + cursor_, ScreenCols));
            AwaitEvent();
            HandleEvent(firstEvent);
            // A change ends a block, and the editor must see to that at once.
            if (inEditor_ && !finished_ && (FinishEdit || (changed_ && BlockMarkLength > 0))) {
                ReturnToEditor();
            }
        }
        Draw(field_.attrAfter, ' ');
        HideCursor();
    }

private:
    void SetHotAreas() const {
        HotAreas areas = SaveHotAreas();
        if (!inEditor_) std::erase_if(areas, [](const HotArea& area) { return area.code != CMD_HELP_LABEL; });
        areas.insert(areas.end(), field_.exitAreas.begin(), field_.exitAreas.end());
        RestoreHotAreas(std::move(areas));
        AddKeyButtons(field_.buttons, FIRST_BUTTON);
        for (int cell = 1; cell <= field_.maxLen; ++cell) {
            AddHotArea(field_.row, field_.row, field_.col + cell - 1, field_.col + cell - 1, cell);
        }
    }

    // The notice is no box, since the rest of a paste would close that.
    void AwaitEvent() const {
        std::optional<SavedScreen> covered;
        if (IsCut()) {
            covered.emplace(ScreenRows - 2, 1, 1, ScreenCols);
            WriteStatusRow(ScreenRows - 2,
                           "Too long: part of the text was dropped.  Change it, or press ~Esc~.");
        }
        GetEvent();
        // HandleEvent takes a code left over for an exit, so a click on a button must become its
        // key first.
        TranslateKeyButtons(field_.buttons, FIRST_BUTTON);
    }

    bool IsGuarded() const { return field_.holdsName && !inEditor_; }

    bool IsCut() const { return dropped_ && IsGuarded(); }

    void Draw(Attribute attr, char filler) const {
        WriteAt(field_.row, field_.col, attr, PadRight(text_, filler, field_.maxLen));
        if (inEditor_) {
            RecolourRect(field_.row, field_.col + BlockMarkStart - 1, 1, BlockMarkLength, FgYellow + BgRed);
        }
    }

    int RightLimit() const { return inEditor_ ? field_.maxLen - 1 : Length(text_); }

    void ReturnToEditor() {
        finished_ = true;
        KeyCode = NO_KEY;
    }

    // The order of the tests matters: codes come before keys, and a permitted character is typed
    // before HandleKey can see it, so a key with such a character can't serve as an exit key.
    void HandleEvent(bool firstEvent) {
        if (CommandCode == CMD_HELP_LABEL && HelpPage != NO_HELP) {
            Upcalls.contextHelp(HelpPage);
            KeyCode = NO_KEY;
            CommandCode = NO_COMMAND;
        } else if (CommandCode >= 1 && CommandCode <= field_.maxLen) {
            cursor_ = std::min(CommandCode - 1, Length(text_));
            CommandCode = NO_COMMAND;
        } else if (CommandCode == CMD_MIDDLE_BUTTON && IsGuarded()) {
            // People press it to paste.
            Beep();
        } else if (CommandCode != NO_COMMAND && CommandCode != CMD_NO_AREA) {
            Exit();
        } else if (field_.permittedChars(CharOf(KeyCode))) {
            // Typing at once replaces the text that was proposed.
            if (firstEvent && !inEditor_) Replace(0, Length(text_), "");
            Type(field_.upperCase ? UpperCase(CharOf(KeyCode)) : CharOf(KeyCode));
        } else {
            HandleKey();
        }
    }

    // The field overflows when the cursor stands behind its last cell or when inserting would push
    // out its last character. The editor then wraps the line; an ordinary field beeps in the first
    // case and drops a character in the second: with maxLen 8, an X inserted at 2 into ABCDEFGH
    // gives first ABCDEFG, then ABXCDEFG.
    void Type(char character) {
        const bool atLimit = cursor_ == field_.maxLen;
        const bool overflows = atLimit || (InsertMode && Length(text_) == field_.maxLen);
        if (overflows && inEditor_) {
            // The wraps bypass Replace, so the change is noted here; without it EditLine would
            // hand back no text.
            changed_ = true;
            return atLimit ? WrapBehindLine(character) : WrapInsideLine(character);
        }
        if (atLimit) {
            Beep();
        } else {
            if (overflows) Replace(field_.maxLen - 1, 1, "");
            text_ += RepeatChar(' ', cursor_ - Length(text_));
            Replace(cursor_++, InsertMode ? 0 : 1, {character});
        }
        // Replace works out dropped_ anew, so the loss is added after it.
        dropped_ |= overflows;
    }

    void Replace(int position, int count, const std::string& text) {
        // The first change costs an overlong text its unseen end. Whoever erases up to there means that.
        dropped_ = !changed_ && proposalLength_ > field_.maxLen && position + count < field_.maxLen;
        // Set only now, because the line above must still see whether this is the first change.
        // With 20 characters cut to 12, deleting at 3 ends at 4 and counts as a loss; replacing
        // all 12 does not.
        changed_ = true;
        text_.replace(position, count, text);
        // A change behind the followed part leaves its position alone. One that ends at or before
        // its start shifts it: with the part at 5, a character inserted at 2 or at 5 moves it to
        // 6. One that cuts into it clears the position for good.
        if (!proposalAt_ || position >= *proposalAt_ + followedLength_) return;
        if (position + count <= *proposalAt_) {
            *proposalAt_ += Length(text) - count;
        } else {
            proposalAt_.reset();
        }
    }

    // A blank leaves the full line whole and is itself the carry. Otherwise the line ends at the
    // break: if that is 8 in "one two th" and r is typed, "one two " stays and WrapCarry is "thr".
    void WrapBehindLine(char character) {
        const int width = field_.maxLen;
        const BreakRule rule{width, width / 2, width / 2 + 1, width - 1, Hyphens::WhenNoBlank};
        const int kept = character == ' ' ? width : BreakPosition(text_, rule);
        WrapCarry = text_.substr(kept) + character;
        text_.resize(kept);
        ReturnToEditor();
    }

    // The break is found in the text without the new character. With the break at 8, a cursor at 2
    // keeps 8 + 1 characters and goes to 3, while one at 9 keeps 8 and becomes 9 + 1 - 8 = 2,
    // counted within the carried end. If reflowBelowCursor returns false, text and cursor stay as
    // they were and the character is not taken.
    void WrapInsideLine(char character) {
        const int width = field_.maxLen;
        const BreakRule rule{width - 1, width / 2, width / 2, width - 1, Hyphens::WhenNoBlank};
        const int breakAt = BreakPosition(text_, rule);
        const bool cursorMoves = cursor_ > breakAt;
        const int kept = cursorMoves ? breakAt : breakAt + 1;
        const std::string typed = std::string(text_).insert(cursor_, 1, character);
        if (Upcalls.reflowBelowCursor(typed.substr(kept))) {
            text_ = Left(typed, kept);
            cursor_ += cursorMoves ? 1 - kept : 1;
            CursorWrapped = cursorMoves;
        }
        ReturnToEditor();
    }

    // Left, Right and Backspace may end the input only at the edge, Home and End at once if they
    // are exit keys. Del, Ins, the word moves, F1, F2 and F9 don't ask exitKeys, so listing them
    // there has no effect.
    void HandleKey() {
        const bool isExitKey = KeyInList(KeyCode, field_.exitKeys);
        switch (KeyCode) {
            case KEY_LEFT: return cursor_ > 0 ? MoveTo(cursor_ - 1) : ExitOrBeep();
            case KEY_RIGHT: return cursor_ < RightLimit() ? MoveTo(cursor_ + 1) : ExitOrBeep();
            case KEY_HOME: return isExitKey ? ExitOrBeep() : MoveTo(0);
            case KEY_END: return isExitKey ? ExitOrBeep() : MoveTo(Length(text_));
            case KEY_BACKSPACE: return cursor_ > 0 ? Delete(--cursor_) : ExitOrBeep();
            case KEY_DEL: return Delete(cursor_);
            case KEY_INS: InsertMode = !InsertMode; return;
            case KEY_CTRL_LEFT: return WordLeft();
            case KEY_CTRL_RIGHT: return WordRight();
            case KEY_F1:
                if (HelpPage != NO_HELP) Upcalls.contextHelp(HelpPage);
                return;
            case KEY_F2: return ToggleSound();
            case KEY_F9: return Upcalls.showAbout();
            default: return ExitOrBeep();
        }
    }

    void MoveTo(int position) { cursor_ = position; }

    // Exit keys, clicks and word moves at the edge all end the input here, so that a cut text is
    // checked each time. ReturnToEditor needs no such check, since IsCut is false in the editor.
    void Exit() {
        finished_ = !IsCut() || KeyInList(KeyCode, field_.discardKeys);
        if (!finished_) Beep();
    }

    void ExitOrBeep() { KeyInList(KeyCode, field_.exitKeys) ? Exit() : Beep(); }

    // The editor goes on in the neighbouring line, and a text that is no command, path or name is taken.
    void ReachEdge() { IsGuarded() ? Beep() : Exit(); }

    // The test keeps a Del at the end of the text from counting as a change.
    void Delete(int position) {
        if (position < Length(text_)) Replace(position, 1, "");
    }

    // Stops on the blank in front of a word, not on its first letter: from the end of "copy a.txt"
    // the cursor goes to 4, then to 0. The first line brings a cursor from behind the text onto
    // its last character, or to 0 if the text is empty.
    void WordLeft() {
        cursor_ = std::max(std::min(cursor_, Length(text_) - 1), 0);
        if (cursor_ == 0) return ReachEdge();
        while (cursor_ > 1 && text_[cursor_] == ' ') --cursor_;
        while (cursor_ > 0 && text_[cursor_] != ' ') --cursor_;
    }

    void WordRight() {
        if (cursor_ >= Length(text_)) return ReachEdge();
        while (cursor_ < Length(text_) && text_[cursor_] == ' ') ++cursor_;
        while (cursor_ < Length(text_) && text_[cursor_] != ' ') ++cursor_;
    }

    // Only a reference: the field has to outlive this object, as the temporary in AskName does
    // until EditLine returns.
    const InputField& field_;
    const bool inEditor_;
    const int proposalLength_;
    const int followedLength_;
    std::optional<int> proposalAt_;
    std::string text_;
    int cursor_ = 0;  // the number of characters before it
    bool changed_ = false;
    bool dropped_ = false;  // a character, since the last change
    bool finished_ = false;
};

}  // namespace

bool IsPathChar(char character) { return IsNameChar(character) || character == ':' || character == '\\'; }

bool IsMaskChar(char character) { return IsNameChar(character) || character == '*' || character == '?'; }

// Where char is signed, the codes from 128 on would be negative without the cast and fail the
// test.
bool IsTextChar(char character) { return static_cast<uint8_t>(character) >= ' ' && character != '\xFF'; }

bool EditLine(const InputField& field, std::string& text) {
    // Whatever is opened from inside an editor line has ordinary fields.
    const int editorColumn = std::exchange(EditorColumn, 0);
    WrapCarry.clear();
    CursorWrapped = false;
    LineInput input(field, text, editorColumn);
    input.Run();
    if (editorColumn > 0) EditorColumn = input.Column();
    ProposalAt = input.ProposalPosition();
    if (input.Changed()) text = input.Text();
    return input.Changed();
}

bool AskName(std::string_view label, int labelCol, int fieldCol, int maxLen, std::string& text,
             CharSet permittedChars, int followedFrom) {
    WriteAt(ScreenRows - 1, labelCol, ATTR_BRIGHT, label);
    EditLine({.row = ScreenRows - 1,
              .col = fieldCol,
              .maxLen = maxLen,
              .permittedChars = permittedChars,
              .upperCase = true,
              .followedFrom = followedFrom},
             text);
    // The text may have been changed even when Esc ended the input, so a caller must go by the
    // result.
    return !text.empty() && KeyCode != KEY_ESC;
}

bool KeyInList(KeyWord key, const KeyList& list) { return std::ranges::find(list, key) != list.end(); }

void InitLineInput() {
    InsertMode = true;
    EditorColumn = BlockMarkStart = BlockMarkLength = 0;
    FinishEdit = false;
}

}  // namespace lintel
