#include "lintel/shell/navigation.h"

#include <algorithm>

#include "lintel/shell/current_path.h"
#include "lintel/shell/directory_list.h"
#include "lintel/shell/directory_tree.h"
#include "lintel/shell/file_access.h"
#include "lintel/shell/file_panel.h"
#include "lintel/shell/tree_browser.h"
#include "lintel/ui/events.h"
#include "lintel/ui/line_input.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/text.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/host_paths.h"

namespace lintel {
namespace {

constexpr int MOST_ROWS_ABOVE_SELECTED = 16;

void CreateDirectory(const std::string& name) {
    const std::string path = dos::ExpandPath(dos::WithoutBackslash(name));
    if (Length(path) > MAX_PATH_LENGTH) {
        return ShowMessage("New directory path would be too long.", "Directory not created.", MB_BEEP_OK);
    }
    dos::MakeDirectory(path);
    if (Failed(CheckIoResult())) {
        return ShowMessage("Unable to create directory:", Verbatim(Left(path, 75)), MB_BEEP_OK);
    }
    DropTreeOf(path[0]);
    ReadDirectory(false, false);
    RedrawList(CursorIndex);
}

}  // namespace

void ChangeToPath(std::string path, bool noDiskPrompt) {
    ClearRows(ScreenRows - 2, 1, FgBlack + BgBlue);
    const bool askForDisk =
        !noDiskPrompt && dos::HasDrive(path) && QueryRemovable(path[0]) == Removability::Removable;
    if (askForDisk) {
        ShowMessage(std::string("Insert desired disk in drive ") + path[0] + '.', "", MB_OK_ABORT);
    }
    ClearRows(ScreenRows - 2, 3);
    PlaceCursor(ScreenRows - 3, 1);
    if (askForDisk && KeyCode == KEY_ESC) return;

    path = dos::WithBackslash(dos::ListedPath(path));
    if (DirectoryExists(path)) {
        OpenDirectory(path);
    } else if (dos::DiskFree(path) < 0) {
        ShowMessage(std::string("Unable to access drive ") + path[0] + '.', "", MB_BEEP_OK);
    } else {
        ShowMessage("The desired path does not exist.", "", MB_BEEP_OK);
    }
}

void OpenDirectory(std::string path) {
    CurrentPath = std::move(path);
    SetDosCurrentDir();
    ReadDirectory(true, true);
}

void SelectNamedEntry() {
    SelectEntryByName(NameToSelect);
    TopIndex = std::max(TopIndex, CursorIndex - MOST_ROWS_ABOVE_SELECTED);
}

void EnterCursorDirectory() {
    const DirEntry entry = DirEntries[CursorIndex];
    if (entry.IsDrive()) {
        ChangeToPath(entry.name, false);
    } else if (entry.IsParent()) {
        SplitCurrentPath();
        OpenDirectory(ParentPath);
        SelectNamedEntry();
    } else {
        OpenDirectory(CurrentPath + entry.name + '\\');
    }
    AddToHistory(CurrentPath, PathHistory);
    RedrawMainScreen();
}

void AskPathToGoTo() {
    HelpPage = HELP_GO_TO_PATH;
    const PathAnswer answer = EnterPath(CurrentPath, "Type drive/path to change to: ");
    if (answer.accepted && !answer.path.empty()) ChangeToPath(answer.path, answer.treeUsed);
    RedrawMainScreen();
}

void PickPathFromTree() {
    if (const std::string path = BrowseDirectoryTree(); !path.empty()) ChangeToPath(path, true);
    RedrawMainScreen();
}

void AskNewDirectory() {
    HelpPage = HELP_NEW_DIRECTORY;
    GreyMenuBar();
    if (std::string name; AskName("Enter name of new directory: ", 1, 30, 50, name)) CreateDirectory(name);
    ClearBottomRows();
}

}  // namespace lintel
