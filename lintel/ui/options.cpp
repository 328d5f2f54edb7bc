/*
 * Flips the user's switches and tells the new state in a message box. Each toggle changes its
 * variable before it builds the text, so the message and the redrawn menus show the value now in
 * force. The values are the shared inline variables of the header, which makes a change visible to
 * other code at once.
 */
#include "lintel/ui/options.h"

#include "lintel/ui/help_pages.h"
#include "lintel/ui/keyboard_mouse.h"
#include "lintel/ui/menus.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/scoped_value.h"

namespace lintel {

void ToggleSound() {
    // Context help is off only while the box is up; the scope's end puts back the page that was
    // set before.
    const ScopedValue noHelp(HelpPage, NO_HELP);
    const ScopedValue busy(SoundToggleBusy, true);
    SoundOff = !SoundOff;
    RefreshMenuTexts();
    ShowMessage(SoundOff ? "Sound is now off." : "Sound is now on.", "", MB_OK);
}

void ToggleQuickPaging() {
    const ScopedValue noHelp(HelpPage, NO_HELP);
    QuickPaging = !QuickPaging;
    ShowMessage(QuickPaging ? "Quick paging is on." : "Quick paging is off.", "", MB_OK);
}

void ToggleChangeDir() {
    HelpPage = NO_HELP;
    if (StartedFromMenu) {
        ShowMessage("You can't change this option when running from the KETH menu.", "", MB_BEEP_OK);
    } else {
        // The assignment runs from right to left, so both take the negated option. If a switch had
        // forced `ReturnToStartDir` on while the option was off, the first toggle leaves both on
        // and the second turns both off.
        ReturnToStartDir = ReturnToStartOption = !ReturnToStartOption;
        RefreshMenuTexts();
        ShowMessage(ReturnToStartDir ? "On exit, you will be returned to the directory where you started."
                                     : "On exit, you will be placed in the directory you have moved to.",
                    "", MB_OK);
    }
    KeyCode = NO_KEY;
}

}  // namespace lintel
