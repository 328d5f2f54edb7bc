/*
 * Moves DOS to `CurrentPath`, remembering one drive's earlier directory so that it can be put back
 * when the panel goes to another drive.
 */
#include "lintel/shell/current_path.h"

#include "lintel/ui/io_errors.h"
#include "lintel/ui/options.h"
#include "platform/base/names.h"
#include "platform/dos/drives.h"

namespace lintel {

void SetDosCurrentDir() {
    // With C:\WORK remembered, a move to D: puts C: back if `ReturnToStartDir` is set, then
    // remembers D:'s directory. That must be read before the change below replaces it.
    if (!DriveOriginalDir.starts_with(CurrentPath[0])) {
        if (ReturnToStartDir && !DriveOriginalDir.empty()) dos::ChangeDirectory(DriveOriginalDir);
        DriveOriginalDir = dos::CurrentDirectory(CurrentPath[0]);
    }
    dos::ChangeDirectory(CurrentPath);
    CheckIoResult();
}

void SplitCurrentPath() {
    const dos::PathParts parts = dos::SplitPath(dos::WithoutBackslash(CurrentPath));
    ParentPath = parts.directory;
    NameToSelect = parts.FileName();
}

void GoBackToStartDir() {
    if (StartDir.empty()) return;
    CurrentPath = dos::WithBackslash(StartDir);
    SetDosCurrentDir();
}

void InitCurrentPath() {
    CurrentPath = StartDir = DriveOriginalDir = "";
    PathHistory = CommandHistory = {};
}

}  // namespace lintel
