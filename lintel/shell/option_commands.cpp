/*
 * Each command changes a shared option variable, and the ones for the row count also bring the
 * screen into line with it. Some call SaveSettings at once; the others rely on the exit procedure
 * that LoadSettings registers.
 */
#include "lintel/shell/option_commands.h"

#include <algorithm>

#include "lintel/shell/settings.h"
#include "lintel/ui/events.h"
#include "lintel/ui/line_input.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/options.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"

namespace lintel {
namespace {

// The range from '+' to '.' lets through plus, comma, minus and point. It filters single
// characters only, so the text may still fail to parse.
bool IsNumberChar(char c) { return dos::IsDigit(c) || (c >= '+' && c <= '.'); }

bool InNormalFont() { return VideoMode == NormalFont(StartVideoMode); }

}  // namespace

void ToggleOpeningScreen() {
    SkipOpeningOption = !SkipOpeningOption;
    HelpPage = HELP_ABOUT;
    ShowMessage("The opening information text",
                SkipOpeningOption ? "will NOT be shown in future runs." : "will be shown in future runs.",
                MB_OK);
    SaveSettings();
}

void ToggleClockFormat() {
    Clock12Hour = !Clock12Hour;
    ShowMessage(Clock12Hour ? "AM/PM (12 hour) time is set." : "24 hour time is set.", "", MB_OK);
}

void AskSaverMinutes() {
    ClearHotAreas();
    std::string text = IntToStr(SaverMinutes);
    // The prompt fills columns 1 to 62, so the input field starts at 63.
    WriteAt(ScreenRows - 1, 1, ATTR_BRIGHT, "Enter # minutes before screen saver activates (0 to disable): ");
    EditLine(
        {.row = ScreenRows - 1, .col = 63, .maxLen = 10, .permittedChars = IsNumberChar, .holdsName = false},
        text);
    if (!text.empty() && KeyCode != KEY_ESC) {
        // Text that is no number counts as 0, which disables the saver.
        SaverMinutes =
            static_cast<int>(std::clamp<int64_t>(StrToInt(text).value_or(0), 0, MAX_SAVER_MINUTES));
    }
}

void ToggleRowCount() {
    if (!HasSmallFont()) return Beep();
    VideoMode = InNormalFont() ? VideoMode | pc::SMALL_FONT : NormalFont(StartVideoMode);
    // The mode must change before the redraw, which has to fit the new row count.
    ApplyVideoMode();
    RedrawMainScreen();
}

void MakeRowCountDefault() {
    ShowMessage("The current video mode setting (25, 43, or 50 lines)",
                "will be used as the default in future runs.", MB_OK);
    DefaultTo25Lines = InNormalFont();
    SaveSettings();
}

void ApplyVideoMode() {
    SwitchTextMode(VideoMode);
    HideCursor();
    SetMouseRange();
}

}  // namespace lintel
