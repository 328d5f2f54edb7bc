/*
 * Turns the panel's cursor and marks into calls on the viewers and on directory navigation. Files
 * reach the screen through ViewFile, which tries ShowContents first and falls back to the text
 * viewer. The shared KeyCode carries the viewer's last key back, so nothing may change it before
 * ViewMarkedFiles tests it.
 */
#include "lintel/shell/open_entry.h"

#include <algorithm>

#include "lintel/shell/command_line.h"
#include "lintel/shell/current_path.h"
#include "lintel/shell/directory_list.h"
#include "lintel/shell/file_panel.h"
#include "lintel/shell/navigation.h"
#include "lintel/ui/clock_display.h"
#include "lintel/ui/events.h"
#include "lintel/ui/help_pages.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/paged_output.h"
#include "lintel/ui/scoped_value.h"
#include "lintel/viewers/contents.h"
#include "lintel/viewers/text_viewer.h"

namespace lintel {
namespace {

KeyWord AskAboutMarks() {
    HelpPage = HELP_MARKED_DIRECTORY;
    const int row = MessageRow(2);
    return AskChoice("Changing directories will un-mark all marked files.",
                     "~ C ~hange directory, ~ V ~iew directory, or ~ A ~bort?",
                     {{row, 16, 18, Plain('C')}, {row, 36, 38, Plain('V')}, {row, 57, 59, Plain('A')}});
}

// The key that ended the viewer stays in `KeyCode`.
void ViewFile(const std::string& path, bool tour) {
    const ScopedValue sequence(ViewingMarkedSequence, tour);
    ClockVisible = false;
    if (ShowContents(path, false)) return;
    ClockVisible = false;
    DrawTitleScreen();
    GreyMenuBar();
    RunFileViewer({{3, 1, ScreenRows - 5, ScreenCols},
                   path,
                   path,
                   "~Esc~ Return",
                   "returns to main screen",
                   USER_FILE,
                   tour});
}

void ViewOneFile(const std::string& path) {
    ViewFile(path, false);
    RedrawMainScreen();
}

void ViewCursorEntry() {
    if (DirEntryCount() == 0) return ShowMessage("There are no files here to view.", "", MB_BEEP_OK);
    const DirEntry& entry = DirEntries[CursorIndex];
    // A drive entry's name stands alone. Other names are appended directly to CurrentPath, which
    // must therefore end in a backslash.
    ViewOneFile(entry.IsDrive() ? entry.name : CurrentPath + entry.name);
}

}  // namespace

void OpenCursorEntry() {
    // A crowded directory may not list it.
    if (!CommandLineTarget.empty()) return ViewOneFile(CurrentPath + CommandLineTarget);
    if (DirEntryCount() == 0 || !DirEntries[CursorIndex].isDirectory) return ViewCursorEntry();
    // Without marks there is nothing to lose and no question. An answer other than C or V matches
    // neither test below, so nothing happens.
    const KeyWord answer = AnythingMarked() ? AskAboutMarks() : Plain('C');
    if (answer == Plain('C')) EnterCursorDirectory();
    if (answer == Plain('V')) ViewCursorEntry();
}

void ViewMarkedFiles(int first) {
    if (!AnythingMarked()) return ViewCursorEntry();
    for (int index = first; index <= DirEntryCount(); ++index) {
        if (!DirEntries[index].isMarked) continue;
        ViewFile(CurrentPath + DirEntries[index].name, true);
        if (KeyCode != KEY_ESC) continue;
        // Esc leaves the cursor on the file just viewed: 10 entries and index 4 give 4. A list of
        // only 3 entries would give 3, an empty one 1.
        CursorIndex = std::clamp(DirEntryCount(), 1, index);
        break;
    }
    // A cursor that has ended up near the bottom is brought to the middle.
    const int reach = ListRows() - 2;
    // With 20 list rows reach is 18, so cursor 40 under top 10 moves the top to 32.
    if (CursorIndex - TopIndex > reach) TopIndex = CursorIndex - reach / 2 + 1;
    RedrawMainScreen();
}

}  // namespace lintel
