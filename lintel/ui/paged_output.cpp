/*
 * Sends a report through the same calls either to a window on the screen or to the printer.
 * `BeginReport` chooses the target and resets the position; `PagedWrite` then checks for a full
 * page before each piece and lets `NewPage` wait for a key or eject the sheet. `AbortFlag` is the
 * shared brake, set by a key at the prompt or by giving up on the printer, and the writing calls
 * return early once it is set. `InitPagedOutput` takes the window height from `ScreenRows`, so the
 * rows must be detected before it runs.
 */
#include "lintel/ui/paged_output.h"

#include <algorithm>
#include <vector>

#include "lintel/ui/events.h"
#include "lintel/ui/io_errors.h"
#include "lintel/ui/line_input.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"
#include "lintel/ui/upcalls.h"
#include "platform/pc/printer.h"

namespace lintel {
namespace {

constexpr std::string_view LINE_END = "\r\n";
constexpr std::string_view FORM_FEED = "\f";
constexpr std::string_view PRINTING = "Printing...";
// `WaitPageKey` must pass the same base when it registers the buttons and when it turns a click
// back into a key.
constexpr Command FIRST_PROMPT_BUTTON = 101;

int OutputWidth() { return PageToScreen ? PageWidth : PrinterWidth; }

// The result is taken right after the write, so that it belongs to these bytes.
bool SendToPrinter(std::string_view bytes) {
    pc::WritePrinter(bytes);
    return !Failed(dos::TakeIoResult());
}

// Runs after a first attempt has failed, so it asks before it sends. All of `bytes` goes out again
// on each retry, until that succeeds or Esc sets `AbortFlag`.
void RetryPrinter(std::string_view bytes) {
    do {
        Beep();
        HelpPage = HELP_PRINTER_RETRY;
        // The staying "Printing..." box has to go before the question appears. It is put up again
        // after either answer, because the `WorkingBox` in `PrintReport` still owns it.
        ShowMessage("", "", MB_CLOSE);
        ShowMessage("Paper out or printer not ready.", "", MB_RETRY_ABORT);
        AbortFlag = KeyCode == KEY_ESC;
        ShowMessage(PRINTING, "", MB_ESC_TO_ABORT);
    } while (!AbortFlag && !SendToPrinter(bytes));
}

// After an abort this does nothing, which also keeps the closing form feed of `PrintReport` from
// being sent.
void Print(std::string_view bytes) {
    if (!AbortFlag && !SendToPrinter(bytes)) RetryPrinter(bytes);
}

// The printer would take a control character for a command.
std::string Printable(std::string text) {
    // The unsigned parameter matters: code 196 held in a signed char would be -60 and count as a
    // control character. Each bad character becomes one blank, so columns stay aligned.
    const auto unprintable = [](uint8_t code) { return code < ' ' || (ViewerHexMode && code > '~'); };
    std::ranges::replace_if(text, unprintable, ' ');
    return text;
}

// Draws the label and adds its button, or blanks the same cells when it is not offered, so that
// none is left from an earlier prompt. " More " with its arrow takes 8 cells, so from column 73 it
// ends exactly at column 80.
void DrawCornerButton(bool offered, int col, char arrow, std::string_view word, KeyWord key,
                      std::vector<KeyButton>& buttons) {
    const std::string label = std::string{' ', arrow, ' '}.append(word) + ' ';
    if (!offered) return FillRect(ScreenRows - 1, col, 1, Length(label), BarText);
    WriteAt(ScreenRows - 1, col, KeyText, label);
    buttons.push_back({ScreenRows - 1, col, col + Length(label) - 1, key});
}

// The button columns are those of the displayed words without the '~' marks. In the longer line "
// Enter " covers 8 to 14, the 12 characters of " Continue   " follow, and " F5 " begins at 27.
// Rewording a line moves everything after it, and the numbers must follow.
std::vector<KeyButton> DrawPrompt() {
    const int row = ScreenRows;
    std::vector<KeyButton> buttons;
    if (PageAllowRawDump) {
        WriteKeyLine(row, "~ Enter ~ Continue   ~ F5 ~ Print   ~ F6 ~ Raw File Dump   ~ Esc ~ Return");
        buttons = {
            {row, 8, 14, KEY_ENTER}, {row, 27, 30, KEY_F5}, {row, 40, 43, KEY_F6}, {row, 61, 65, KEY_ESC}};
    } else {
        WriteKeyLine(row, "~ Enter ~ Continue   ~ F5 ~ Print   ~ Esc ~ Return");
        buttons = {{row, 19, 25, KEY_ENTER}, {row, 38, 41, KEY_F5}, {row, 51, 55, KEY_ESC}};
    }
    if (ViewingMarkedSequence && PageShowNextMarked) {
        WriteKeyLine(row - 1, "~ Space ~ goes to the next marked file.");
        buttons.push_back({row - 1, 22, 28, KEY_SPACE});
    }
    DrawCornerButton(PageHasMore, 73, GLYPH_DOWN_ARROW, "More", KEY_PGDN, buttons);
    DrawCornerButton(PageCanGoBack, 1, GLYPH_UP_ARROW, "Back", KEY_PGUP, buttons);
    buttons.push_back({3, 2, 2, KEY_SPACE});  // the close box
    buttons.push_back({PageTop, PageLeft + 1, PageLeft + 1, KEY_ESC});
    return buttons;
}

// Up and Down count as the paging keys here, and are refused with them when there is no page that
// way. Space is accepted even if its line is not shown.
bool AnswersPrompt(KeyWord key) {
    if (key == KEY_F6) return PageAllowRawDump || PageExplainsRawDump;
    if (key == KEY_PGDN || key == KEY_DOWN) return PageHasMore;
    if (key == KEY_PGUP || key == KEY_UP) return PageCanGoBack;
    return KeyInList(key, {KEY_ENTER, KEY_F5, KEY_ESC, KEY_SPACE});
}

}  // namespace

// Writes nothing itself: a header on page 1 needs its own call of `WritePageHeader`, while
// `NewPage` writes those of later pages.
void BeginReport(bool toScreen, std::string_view title) {
    PageToScreen = toScreen;
    PageTitle = Left(title, PrinterWidth);
    PageLine = PageColumn = PageNumber = 1;
    AbortFlag = false;
}

bool PrintReport(std::string_view title, const std::function<void()>& write, MessageMode question) {
    HelpPage = HELP_PRINTING;
    ShowMessage("Get printer ready.", "", question);
    const bool ready = KeyCode != KEY_ESC;
    if (ready) {
        const WorkingBox box(PRINTING);
        // The key that answered the question must not be taken for one pressed during the report.
        KeyCode = NO_KEY;
        BeginReport(false, title);
        write();
        Print(FORM_FEED);
    }
    KeyCode = NO_KEY;
    AbortFlag = false;
    // An abort halfway still returns true, since the user did agree to print.
    return ready;
}

void PagedWrite(std::string_view text) {
    if (AbortFlag) return;
    if (AbortRequested()) {
        // Makes this look to the caller like Esc at the page prompt.
        KeyCode = KEY_ESC;
        return;
    }
    if (PageLine >= PrinterPageLength || (PageToScreen && PageLine >= PageHeight)) NewPage();
    if (AbortFlag) return;

    // On the screen only the rest of the line is used: at column 70 of 75, 6 characters fit and
    // the others are dropped.
    const std::string piece = Left(text, PageToScreen ? PageWidth - PageColumn + 1 : PrinterWidth);
    if (PageToScreen) {
        WriteAt(PageTop + PageLine - 1, PageLeft + PageColumn - 1, PageAttr, piece);
    } else {
        Print(Printable(piece));
    }
    PageColumn += Length(piece);
}

void PagedWriteLn(std::string_view text) {
    PagedWrite(text);
    if (AbortFlag) return;
    if (!PageToScreen) Print(LINE_END);
    ++PageLine;
    PageColumn = 1;
}

void PagedWriteCentred(std::string_view text) { PagedWriteLn(PadCentre(text, ' ', OutputWidth())); }

void WritePageHeader() {
    const std::string header = PadCentre(PageTitle + "  -  Page " + IntToStr(PageNumber), ' ', OutputWidth());
    if (PageToScreen) {
        WriteAt(PageTop, PageLeft, PageAttr, header);
    } else {
        SendToPrinter(Printable(header).append(LINE_END).append(LINE_END));
    }
    // The title and an empty line are used up. On the screen the second line is not written, so
    // the window must already be blank, as `NewPage` leaves it.
    PageLine = 3;
    PageColumn = 1;
}

void NewPage() {
    if (PageToScreen) {
        WaitPageKey();
        // These keys end the report, and the caller reads from `KeyCode` which one it was. Enter
        // goes on to the next page.
        AbortFlag = KeyInList(KeyCode, {KEY_ESC, KEY_SPACE, KEY_F5, KEY_F6});
        if (AbortFlag) return;
        FillRect(PageTop, PageLeft, PageHeight, PageWidth, PageAttr);
        PlaceCursor(PageTop - 1, 1);
    } else {
        if (!SendToPrinter(FORM_FEED)) RetryPrinter(std::string(FORM_FEED).append(LINE_END));
        if (AbortFlag) return;
    }
    ++PageNumber;
    WritePageHeader();
}

// Clicks are translated to keys first, so `AnswersPrompt` has only keys to judge. Help and wrong
// keys stay in the loop; the prompt is drawn once, before it.
void WaitPageKey() {
    const std::vector<KeyButton> buttons = DrawPrompt();
    ClearHotAreas();
    AddKeyButtons(buttons, FIRST_PROMPT_BUTTON);
    AddHelpLabelArea();
    while (true) {
        GetEvent();
        TranslateKeyButtons(buttons, FIRST_PROMPT_BUTTON);
        if (AnswersPrompt(KeyCode)) return;
        if (KeyCode == KEY_F1 || CommandCode == CMD_HELP_LABEL) {
            Upcalls.contextHelp(PageHelpPage);
        } else {
            Beep();
        }
    }
}

void InitPagedOutput() {
    BeginReport(false, "");
    // A 25-row screen gives 18 lines, rows 5 to 22, which leaves the bottom rows for the prompt.
    PageHeight = ScreenRows - 7;
    PageShowNextMarked = PageAllowRawDump = true;
    PageCanGoBack = PageHasMore = PageExplainsRawDump = false;
    PageHelpPage = HELP_MORE_PROMPT;
    ViewingMarkedSequence = ViewerHexMode = false;
}

}  // namespace lintel
