#include "lintel/shell/open_entry.h"

#include "lintel/shell/directory_list.h"
#include "lintel/shell/navigation.h"
#include "lintel/ui/help_pages.h"
#include "lintel/ui/messages.h"

namespace lintel {
namespace {

KeyWord AskAboutMarks() {
    HelpPage = HELP_MARKED_DIRECTORY;
    const int row = MessageRow(2);
    return AskChoice("Changing directories will un-mark all marked files.",
                     "~ C ~hange directory, ~ V ~iew directory, or ~ A ~bort?",
                     {{row, 16, 18, Plain('C')}, {row, 36, 38, Plain('V')}, {row, 57, 59, Plain('A')}});
}

}  // namespace

void OpenCursorEntry() {
    if (DirEntryCount() == 0) return ShowMessage("There are no files here to view.", "", MB_BEEP_OK);
    if (!DirEntries[CursorIndex].isDirectory) return;
    if (!AnythingMarked() || AskAboutMarks() == Plain('C')) EnterCursorDirectory();
}

}  // namespace lintel
