/*
 * Settles where a copy or move goes: a path is typed, tested against the panel's directory and, if
 * missing, created. AskDestination yields a path or nothing, and CheckDestination passes a missing
 * one to CreatePath after a yes. CreatePath builds the levels, shows a box on failure if asked to,
 * and leaves the bottom rows to ReportCreation.
 */
#include "lintel/shell/file_commands/destination.h"

#include "lintel/shell/directory_tree.h"
#include "lintel/shell/file_access.h"
#include "lintel/shell/file_commands/batch.h"
#include "lintel/shell/file_commands/confirmations.h"
#include "lintel/shell/navigation.h"
#include "lintel/ui/events.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/path_entry.h"
#include "lintel/ui/text.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"

namespace lintel {
namespace {

constexpr int LONGEST_REPORTED_PATH = 55;
constexpr const char* EXCESSIVE_LENGTH = "Unable to create path due to excessive length.";

// Goes up before it goes down: for C:\A\B\C with only C:\A there, it calls itself for C:\A\B and
// then makes C. The recursion stops at a parent that exists, or at a path that is its own parent.
// Levels already made stay when a deeper one fails.
bool MakeWithParents(const std::string& path) {
    const std::string parent = dos::WithoutBackslash(dos::SplitPath(path).directory);
    if (parent != path && !DirectoryExists(parent) && !MakeWithParents(parent)) return false;
    return !Failed(RetryWhileProtected([&] { dos::MakeDirectory(path); }));
}

void ExplainFailedCreation(const std::string& path) {
    if (Length(path) > LONGEST_REPORTED_PATH) return ShowMessage(EXCESSIVE_LENGTH, "", MB_BEEP_OK);
    const std::string_view note = ReadOnlyDeviceNote(path[0]);
    ShowMessage(
        note.empty() ? "Unable to create path due to full disk or disk error." : "Unable to create path.",
        note, MB_BEEP_OK);
}

}  // namespace

std::optional<std::string> AskDestination(bool copy) {
    const std::string path =
        EnterPath("", copy ? "Enter path to copy files: " : "Enter path to move files: ").path;
    ClearBottomRows();
    // Esc leaves quietly, while the refusals below show a box and set NotAllDone.
    if (KeyCode == KEY_ESC) return std::nullopt;
    // Has to be tested first, as the drive message below reads path[0].
    if (path.empty()) {
        ShowMessage("No path was given.", "Files not copied or moved.", MB_BEEP_OK);
    } else if (Length(path) > MAX_PATH_LENGTH) {
        ShowMessage("Path too long.", "Unable to copy or move.", MB_BEEP_OK);
    } else if (dos::DiskFree(path) < 0) {
        ShowMessage(std::string("Unable to access drive ") + path[0] + '.', "", MB_BEEP_OK);
    } else {
        return path;
    }
    // Keeps RunFileOperation from offering to clear the marks, since nothing was transferred.
    NotAllDone = true;
    return std::nullopt;
}

bool CheckDestination(const std::string& destination) {
    if (dos::SameFile(CurrentPath, destination)) {
        return Refuse("Destination path is the same as the source.", "Files not copied.");
    }
    // The question comes only for a missing directory, and the creation only after a yes.
    return DirectoryExists(destination) ||
           (AskYesNo("That subdirectory does not exist.", "Create it? ") && CreatePath(destination, true));
}

bool CreatePath(const std::string& path, bool showBoxes) {
    const std::string directory = dos::WithoutBackslash(path);
    const bool created = MakeWithParents(directory);
    if (!created && showBoxes && !UserAborted) ExplainFailedCreation(directory);
    return ReportCreation(directory, created);
}

bool ReportCreation(const std::string& path, bool created) {
    // Done after a failure too, because some of the parents may have been created before it.
    DropTreeOf(path[0]);
    if (created) {
        WriteStatusLine("Created new directory " + Verbatim(path));
    } else if (Length(path) > LONGEST_REPORTED_PATH) {
        WriteMessageLine(std::string("ERROR: ") + EXCESSIVE_LENGTH);
    } else {
        WriteMessageLine("ERROR: Unable to create " + Highlighted(path));
    }
    return created;
}

}  // namespace lintel
