/*
 * Copies the file under the cursor to a name or path typed on the bottom rows. DuplicateFile picks
 * the entry, asks for the name and cleans up, while CopyAs refuses unusable paths, has CopyFile do
 * the work and rereads the panel if the copy landed there.
 */
#include "lintel/shell/file_commands/duplicate.h"

#include "lintel/shell/directory_list.h"
#include "lintel/shell/drive_caches.h"
#include "lintel/shell/file_commands/batch.h"
#include "lintel/shell/file_commands/file_transfer.h"
#include "lintel/shell/file_panel.h"
#include "lintel/shell/marks.h"
#include "lintel/shell/navigation.h"
#include "lintel/ui/events.h"
#include "lintel/ui/line_input.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/path_entry.h"
#include "lintel/ui/text.h"
#include "platform/dos/directory.h"

namespace lintel {
namespace {

// The prompt takes 25 characters, so the field starts at column 26, and its 54 columns end at
// column 79.
constexpr int FIELD_COLUMN = 26;
constexpr int FIELD_WIDTH = 54;

void CopyAs(const std::string& source, bool isLink, const std::string& path) {
    if (Length(path) > MAX_PATH_LENGTH) return ShowMessage("Path too long.  Unable to copy.", "", MB_BEEP_OK);
    // Stricter than CopyFile's own test, which lets one link replace another that leads to the
    // same file.
    if (dos::SameFile(source, path)) return ShowMessage("You can't copy a file onto itself!", "", MB_BEEP_OK);
    // From before the question about an old file of that name until the new one has taken its place.
    const dos::HeldDestination destination(path);
    // A no to the overwrite question comes back as Skipped, so it ends in this box too unless
    // AbortFlag is set.
    if (CopyFile(source, isLink, path) != Outcome::Done) {
        if (!AbortFlag) ShowMessage("Unable to copy file.", "", MB_BEEP_OK);
    } else if (dos::LiesWithin(path, CurrentPath)) {
        ReadDirectory(false, true);
    }
}

}  // namespace

void DuplicateFile() {
    if (DirEntryCount() == 0) return Beep();
    DirEntry& entry = DirEntries[CursorIndex];
    if (entry.isDirectory) {
        return ShowMessage("The Duplicate command won't work on directories.", "", MB_BEEP_OK);
    }
    entry.isTarget = true;
    RedrawList(CursorIndex);
    BeginBatch();
    HelpPage = HELP_DUPLICATE;

    const std::string source = CurrentPath + entry.name;
    // Editing a path that the field has cut would lead somewhere else.
    std::string typed = Length(source) <= FIELD_WIDTH ? source : entry.name;
    const bool answered =
        AskName("Enter name for new file: ", 1, FIELD_COLUMN, FIELD_WIDTH, typed, IsPathChar, NameAt(typed));
    ClearBottomRows();
    // `entry` is not used after this, as CopyAs may read the directory anew.
    if (answered) CopyAs(source, entry.isLink, AnsweredPath(typed, source));

    // The steps from here on also run when no name was given or the copy failed.
    KeyCode = NO_KEY;
    RestoreKeptMarks();
    DropPanelCaches();
    RedrawList(CursorIndex);
    ClearBottomRows();
}

}  // namespace lintel
