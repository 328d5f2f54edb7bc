// Turns the bytes that a terminal sends into key words and mouse events. It understands xterm, tmux and
// the Linux console, the kitty keyboard protocol, modifyOtherKeys and SGR mouse reports.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/console.h"
#include "platform/host/terminal_size.h"

namespace host {

class TerminalInput {
public:
    // Some terminals send BS for Backspace; the others send it only for Ctrl-H.
    explicit TerminalInput(bool backspaceSendsBs = false) : backspaceSendsBs_(backspaceSendsBs) {}

    void Feed(std::string_view bytes, Input& input);

    // The start of a sequence is held back until the rest arrives, or until GiveUp is called.
    bool HoldsBack() const { return !held_.empty(); }
    bool HoldsLoneEsc() const { return held_.size() == 1 && held_[0] == '\x1B'; }
    void GiveUp(Input& input);

    const TerminalReplies& Replies() const { return replies_; }

private:
    // Each of these returns the number of bytes it used: 0 when the sequence is not complete yet.
    size_t Decode(std::string_view bytes, Input& input);
    size_t DecodeCharacter(std::string_view bytes, pc::Modifiers modifiers, Input& input);
    size_t DecodeControlSequence(std::string_view bytes, Input& input);

    void DecodeMouse(int code, int col, int row, bool released, Input& input);

    void AddKey(pc::KeyWord word, pc::Modifiers modifiers, Input& input);
    // A release may never be reported: tmux drops those on its status line. The next key or press shows that.
    void GiveUpRelease(Input& input);

    std::string held_;
    TerminalReplies replies_;
    bool backspaceSendsBs_;
    bool afterCarriageReturn_ = false;
    bool lastWasDrag_ = false;
    MouseEvent mouse_;
};

}  // namespace host
