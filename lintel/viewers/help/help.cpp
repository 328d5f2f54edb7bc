/*
 * Shows help over whatever is on the screen and then puts that back. An `Interruption` spans each
 * visit, while inner scopes restore the screen between one page and the next. Short pages go to
 * `ShowHelpPage` in a fixed box and long texts to the file viewer. Both report the key that ended
 * them through `KeyCode`, which decides what is shown next and is cleared at the end.
 */
#include "lintel/viewers/help.h"

#include "lintel/shell/settings.h"
#include "lintel/ui/clock_display.h"
#include "lintel/ui/events.h"
#include "lintel/ui/io_errors.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/scoped_value.h"
#include "lintel/ui/screen.h"
#include "lintel/viewers/help/help_page.h"
#include "lintel/viewers/text_viewer.h"
#include "platform/dos/directory.h"

namespace lintel {
namespace {

constexpr int BOX_COLUMN = 5;
constexpr int BOX_WIDTH = 69;
constexpr int PAGE_BOX_HEIGHT = 22;

// Help may interrupt any screen, and gives everything back to it.
class Interruption {
public:
    // The members are initialised before this body runs, so the cursor's shape is saved while it
    // is still visible.
    Interruption() { HideCursor(); }
    // This body runs before the members are destroyed. They then go in reverse order, the saved
    // screen last.
    ~Interruption() {
        SetCursorShape(cursorShape_);
        pc::SetCursorPosition(cursorPosition_);
        InvalidateClock();
        KeyCode = NO_KEY;
        CommandCode = NO_COMMAND;
    }

private:
    SavedScreen screen_;
    HotAreaScope areas_;
    PersistentBoxScope box_;
    ScopedValue<HelpPageNumber> helpPage_{HelpPage};
    pc::CursorShape cursorShape_ = GetCursorShape();
    pc::CursorPosition cursorPosition_ = pc::GetCursorPosition();
};

void HelpFilesMissing() {
    // Help is switched off while this box is up, as the files it needs are the ones that are
    // missing.
    const ScopedValue noHelp(HelpPage, NO_HELP);
    ShowMessage("The help files could not be found.", "Suggestion: install Lintel on your hard disk.",
                MB_BEEP_OK);
}

// Says so when it is not.
bool IsInstalled(const char* name) {
    // Called only for the I/O result it leaves, so `CheckIoResult` has to follow at once.
    dos::Describe(HomeDir + name);
    if (!Failed(CheckIoResult())) return true;
    HelpFilesMissing();
    return false;
}

TextWindow DrawHelpBox(int row, int height) {
    RecolourRect(1, 1, 1, ScreenCols, ATTR_DIM);
    DrawBox(row, BOX_COLUMN, height, BOX_WIDTH);
    // The frame takes one row or column on each side: a box at row 1 with height 22 leaves 20 rows
    // from row 2, and 67 columns from column 6.
    return {row + 1, BOX_COLUMN + 1, height - 2, BOX_WIDTH - 2};
}

void ShowInBox(const std::string& title, HelpPageNumber page, std::string_view keyLine,
               std::initializer_list<KeyButton> buttons) {
    // On a taller screen the box leaves the clock's row free.
    const ScopedValue clock(ClockVisible, ClockVisible && ScreenRows > 25);
    const SavedScreen saved;
    // Centred by rows: 25 rows give (25 - 22) / 2 = row 1, and 43 rows give row 10.
    const TextWindow window = DrawHelpBox((ScreenRows - PAGE_BOX_HEIGHT) / 2, PAGE_BOX_HEIGHT);
    ClearBottomRows(BarText);
    WriteKeyLine(ScreenRows, keyLine);
    ShowHelpPage(window, HomeDir + HelpFileName, title, page, buttons);
}

void ShowInViewer(const char* name, const std::string& title, int page) {
    const ScopedValue clock(ClockVisible, false);
    const SavedScreen saved;
    RunFileViewer(
        {DrawHelpBox(1, ScreenRows - 3), HomeDir + name, title, "~Space~ Return", "returns to Lintel", page});
}

}  // namespace

void ContextHelp(HelpPageNumber page) {
    if (ViewerBusy) return Beep();
    const Interruption interruption;
    // The instructions are in a file of their own, so a call for them skips the help file and
    // works without it.
    if (page != HELP_INSTRUCTIONS) {
        if (!IsInstalled(HelpFileName)) return;
        if (page == HELP_HOTKEYS) return ShowInViewer(HelpFileName, "Hot-Keys for Lintel", page);
        ShowInBox("Help for Lintel", page, "~ F5 ~ Print     ~ F1 ~ Full Instructions     ~ Space ~ Return",
                  {{ScreenRows, 13, 16, KEY_F5}, {ScreenRows, 28, 31, KEY_F1}});
        // F1 on a help page goes on to the instructions, through the same step that serves a
        // direct call. Any other key ends the visit.
        if (KeyCode != KEY_F1) return;
    }
    if (IsInstalled(DocFileName)) ShowInViewer(DocFileName, "Instructions for Lintel", WHOLE_TEXT);
}

void ShowAbout() {
    if (ViewerBusy) return Beep();
    const Interruption interruption;
    for (bool again = true; again;) {
        ShowInBox("About Lintel", HELP_ABOUT,
                  "~ F5 ~ Print     ~ F9 ~ Corvella Info     ~ F10 ~ Warranty     ~ Space ~ OK",
                  {{ScreenRows, 7, 10, KEY_F5}, {ScreenRows, 22, 25, KEY_F9}, {ScreenRows, 45, 49, KEY_F10}});
        // Settled before a viewer runs, because the viewer changes `KeyCode`. After either text
        // the About box therefore comes up again, whatever key closed it.
        again = KeyCode == KEY_F9 || KeyCode == KEY_F10;
        if (KeyCode == KEY_F9) ShowInViewer(HelpFileName, "Corvella Info", HELP_MAKER);
        // F10 also ends the viewer, and so leads from the one page to the other.
        if (KeyCode == KEY_F10) ShowInViewer(HelpFileName, "Warranty", HELP_WARRANTY);
    }
}

void ShowTitleAndAbout() {
    DrawTitleScreen();
    ShowAbout();
}

void InitHelp() { HelpPage = NO_HELP; }

}  // namespace lintel
