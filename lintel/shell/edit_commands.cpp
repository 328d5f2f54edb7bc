/*
 * Settles which file goes to the editor: the cursor's entry, the command line's target or a name
 * that is asked for. Each way ends in `EditAndSelect`, which puts the cursor on the file
 * afterwards. The main screen is then redrawn even when the choice was refused or abandoned, but
 * not for an empty list.
 */
#include "lintel/shell/edit_commands.h"

#include "lintel/editor/editor.h"
#include "lintel/shell/command_line.h"
#include "lintel/shell/current_path.h"
#include "lintel/shell/directory_list.h"
#include "lintel/shell/file_access.h"
#include "lintel/shell/navigation.h"
#include "lintel/ui/help_pages.h"
#include "lintel/ui/line_input.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/text.h"
#include "platform/dos/host_paths.h"

namespace lintel {
namespace {

// Only the file name is looked up in the panel's list; when it is not there, the cursor stays
// where it was.
void EditAndSelect(const std::string& path) {
    EditFile(path);
    SelectEntryByName(dos::SplitPath(path).FileName());
}

void AskFileToEdit() {
    GreyMenuBar();
    HelpPage = HELP_EDIT_NAME;
    std::string name;
    const std::string_view label =
        EditOnStart ? "Enter name of file to edit: " : "Enter name of file to create: ";
    if (!AskName(label, EditOnStart ? 3 : 1, 31, 49, name)) return;

    const std::string path = dos::ListedPath(name);
    if (Length(path) > MAX_PATH_LENGTH) {
        return ShowMessage("Path is too long.  Unable to edit.", "", MB_BEEP_OK);
    }
    // A name already in use is refused only when a new file is to be created; with `EditOnStart`
    // an existing file is welcome.
    if (!EditOnStart && FileExists(path)) return ShowMessage("This file already exists.", "", MB_BEEP_OK);
    EditAndSelect(path);
}

}  // namespace

void EditCursorEntry() {
    if (DirEntryCount() == 0) return;
    if (const DirEntry& entry = DirEntries[CursorIndex]; entry.isDirectory) {
        ShowMessage("This is a directory, not a file.", "You can't edit it.", MB_BEEP_OK);
    } else {
        EditAndSelect(CurrentPath + entry.name);
    }
    RedrawMainScreen();
}

void EditNamedFile() {
    CommandLineTarget.empty() ? AskFileToEdit() : EditAndSelect(CurrentPath + CommandLineTarget);
    RedrawMainScreen();
}

}  // namespace lintel
