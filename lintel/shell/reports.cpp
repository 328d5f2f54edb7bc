#include "lintel/shell/reports.h"

#include <vector>

#include "lintel/shell/directory_list.h"
#include "lintel/shell/drive_caches.h"
#include "lintel/ui/events.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/paged_output.h"
#include "lintel/ui/path_entry.h"
#include "lintel/ui/scoped_value.h"
#include "lintel/ui/text.h"
#include "lintel/viewers/describe.h"
#include "lintel/viewers/listing.h"
#include "platform/dos/drives.h"

namespace lintel {
namespace {

constexpr int NAME_WIDTH = 14;
// Two lines and an empty one, which are never split between pages.
constexpr int DESCRIPTION_LINES = 3;

void WriteDirectoryListing() {
    PagedWriteLn(PageTitle);
    PagedWriteLn();
    for (int i = 1; i <= DirEntryCount(); ++i) {
        PagedWriteLn(PadRight(DirEntries[i].name, ' ', NAME_WIDTH) + DirEntries[i].infoText);
    }
    PagedWriteLn();
    const int64_t free = FreeSpaceOf(CurrentPath[0]);
    if (free != dos::UNKNOWN_FREE_SPACE) {
        PagedWriteLn(IntToStr(free) + " bytes free on " + CurrentPath[0] + ':');
    }
}

std::string MarkedInfoTitle() { return CurrentPath + " Marked File Info"; }

// The first marked entry from `index` on; 0 when there is none.
int NextMarked(int index) {
    while (index <= DirEntryCount() && !DirEntries[index].isMarked) ++index;
    return index <= DirEntryCount() ? index : 0;
}

// Describes marked entries from `first` on, and returns the one that the next page starts with, or 0.
int FillPage(int first, int pageLength) {
    int index = first;
    while (index != 0 && !AbortFlag && PageLine + DESCRIPTION_LINES <= pageLength) {
        DescribeFile(index, true);
        index = NextMarked(index + 1);
    }
    return AbortFlag ? 0 : index;
}

void PrintMarkedInfo() {
    StartContentsReport(CurrentPath);
    for (int next = NextMarked(1); (next = FillPage(next, PrinterPageLength)) != 0;) NewPage();
}

void StartScreenPage(int number) {
    BeginReport(true, MarkedInfoTitle());
    PageNumber = number;
    if (number == 1) return StartContentsReport(CurrentPath);
    DrawContentsWindow(CurrentPath);
    WritePageHeader();
}

// The descriptions are made as they are shown, so only the first entry of each page is remembered. Returns
// the key that ended the report.
KeyWord PageThroughMarkedInfo() {
    const ScopedValue rawDump(PageAllowRawDump, false);
    const ScopedValue nextMarked(PageShowNextMarked, false);
    const ScopedValue help(PageHelpPage, HELP_DESCRIPTION);
    for (std::vector<int> pageStarts = {NextMarked(1)};;) {
        StartScreenPage(static_cast<int>(pageStarts.size()));
        const int next = FillPage(pageStarts.back(), PageHeight);
        if (AbortFlag) return KEY_ESC;

        const ScopedValue back(PageCanGoBack, PageNumber > 1);
        const ScopedValue more(PageHasMore, next != 0);
        WaitPageKey();
        if (KeyCode == KEY_UP || KeyCode == KEY_PGUP) {
            pageStarts.pop_back();
        } else if (next != 0 && (KeyCode == KEY_ENTER || KeyCode == KEY_DOWN || KeyCode == KEY_PGDN)) {
            pageStarts.push_back(next);
        } else {
            return KeyCode;
        }
    }
}

}  // namespace

void PrintDirectoryListing() {
    GreyMenuBar();
    ClearBottomRows();
    PrintReport("Directory of " + CurrentPath, WriteDirectoryListing);
}

void ShowMarkedFileInfo() {
    if (NextMarked(1) == 0) return ShowMessage("No files are marked.", "", MB_BEEP_OK);
    const ScopedValue abort(AbortFlag);
    if (PageThroughMarkedInfo() == KEY_F5) PrintReport(MarkedInfoTitle(), PrintMarkedInfo);
    RedrawMainScreen();
}

}  // namespace lintel
