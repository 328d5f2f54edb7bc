/*
 * Runs a listing from its window to its last key. `RunListing` sets the paging options and calls
 * `write`, which begins with `StartContentsReport`, and then acts on the key that ended the pages.
 * The writer must be repeatable, since printing and a refused F6 both call it again.
 */
#include "lintel/viewers/listing.h"

#include "lintel/ui/clock_display.h"
#include "lintel/ui/events.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/paged_output.h"
#include "lintel/ui/scoped_value.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"

namespace lintel {
namespace {

constexpr int TITLE_ROW = 3;

// The key that ended the listing, at its end or at a page break.
KeyWord FinishListing() {
    PageHasMore = false;
    // After a stop at a page break `KeyCode` already holds the key, and waiting would ask for a
    // second one.
    if (!AbortFlag) WaitPageKey();
    return KeyCode;
}

}  // namespace

void DrawContentsWindow(std::string_view title) {
    ClockVisible = false;
    DrawTitleScreen();
    GreyMenuBar();
    // The window covers row 3 to `ScreenRows` - 4, less one row for the title: on 25 rows, 3 to 21
    // is 19, which leaves 18.
    PageHeight = ScreenRows - 7;
    ClearRows(TITLE_ROW, ScreenRows - 4, FgBlack + BgGray);
    WriteAt(TITLE_ROW, 1, FgWhite + BgRed, PadCentre(title, ' ', ScreenCols));
    DrawCloseBox(TITLE_ROW, 1, BgRed);
}

void StartContentsReport(std::string_view title) {
    if (PageToScreen) DrawContentsWindow(title);
    PagedWriteCentred(PageTitle);
    PagedWriteLn();
}

bool RunListing(const ListingContext& context, std::string_view title, const std::function<bool()>& write,
                RawDump rawDump) {
    const ScopedValue abort(AbortFlag);
    const ScopedValue explains(PageExplainsRawDump, rawDump == RawDump::Impossible);
    PageAllowRawDump = rawDump == RawDump::Offered;
    PageShowNextMarked = true;
    PageHelpPage = HELP_MORE_PROMPT;
    while (true) {
        BeginReport(true, title);
        PageHasMore = true;
        KeyCode = NO_KEY;
        // Here `ViewAsBinaryRequest` stays as it was, so the next recogniser is asked.
        if (!write()) return false;

        const KeyWord key = FinishListing();
        if (key == KEY_F5) {
            // When printing does not succeed, the loop shows the listing again.
            if (PrintReport("Contents of " + context.path, write)) return true;
        } else if (key == KEY_F6 && rawDump == RawDump::Impossible) {
            ShowMessage("Directories cannot be displayed in raw binary mode.", "", MB_BEEP_OK);
        } else {
            ViewAsBinaryRequest = key == KEY_F6;
            return !ViewAsBinaryRequest;
        }
    }
}

}  // namespace lintel
