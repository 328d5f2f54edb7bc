/*
 * Deletes the selected files and directory trees once the user has agreed, and takes off the panel
 * what is really gone. Run sends each entry to DeleteFile or DeleteDirectory; for a tree,
 * RemoveTree and RemoveContents call each other downwards, so that a directory is emptied before
 * it is removed. A failure is shown where it happens, and the walk goes on with the next entry
 * unless Esc closed the box. Esc travels up through the batch's flags, which the loops look at
 * between entries.
 */
#include "lintel/shell/file_commands/deletion.h"

#include "lintel/shell/directory_list.h"
#include "lintel/shell/directory_tree.h"
#include "lintel/shell/drive_caches.h"
#include "lintel/shell/file_commands/batch.h"
#include "lintel/shell/file_commands/confirmations.h"
#include "lintel/ui/events.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/path_entry.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"
#include "platform/dos/directory.h"

namespace lintel {
namespace {

constexpr int ROOM_FOR_PATH_AND_DETAIL = 54;
constexpr int LONGEST_SHOWN_PATH = 75;

void ReportFailure(std::string_view line1, std::string_view line2, MessageMode mode) {
    ClearRows(ScreenRows, 1);
    if (mode != MB_BEEP_OK) Beep();
    ShowMessage(line1, line2, mode);
    ClearBottomRows();
    // Must follow the box directly enough that KeyCode is still its answer.
    AbortOnEsc();
}

bool EraseFile(const std::string& directory, const std::string& name) {
    WriteStatusLine("Deleting " + Highlighted(name) + "...");
    const IoResult result = RetryWhileProtected([&] { dos::Erase(directory + name); });
    DropFreeSpaceOf(directory[0]);
    return !Failed(result);
}

// Declared ahead because it and RemoveContents call each other.
bool RemoveTree(const std::string& path);

// False when Esc stopped it.
bool RemoveContents(const std::string& directory) {
    // The listing is complete before the first deletion, so removing entries does not disturb the
    // search.
    const dos::Listing listing = dos::Search(directory + std::string(ALL_FILES));
    if (listing.stopped) return false;
    for (const dos::FileInfo& entry : listing.entries) {
        if (AbortRequested()) return false;
        if (entry.IsSubtree()) {
            // The result can be ignored: an abort is noticed at the next check, and a subtree that
            // remains makes the removal of its parent fail and be reported in turn.
            RemoveTree(directory + entry.name);
        } else if (!EraseFile(directory, entry.name)) {
            ReportFailure("Unable to delete " + Verbatim(entry.name), ReadOnlyDeviceNote(directory[0]),
                          MB_OK_ABORT);
        }
        ShowProgress(directory[0]);
    }
    return true;
}

bool RemoveTree(const std::string& path) {
    {
        // Since it was listed, a link may have taken the directory's place.
        const dos::HeldDirectory held(path);
        // If the directory could not be entered, its contents are left alone and only the removal
        // below is tried.
        if (held.Entered() && !RemoveContents(path + '\\')) return false;
    }
    // Catches Esc during the last entry, after which RemoveContents has no further check. The hold
    // on the directory has ended with the block above, before the directory itself is removed.
    if (AbortRequested()) return false;
    WriteStatusLine("Removing directory " + Verbatim(path) + "...");
    DropTreeOf(path[0]);
    dos::RemoveDirectory(path);
    DropFreeSpaceOf(path[0]);
    if (!Failed(CheckIoResult())) return true;
    ReportFailure("Unable to remove directory:", Verbatim(Left(path, LONGEST_SHOWN_PATH)), MB_OK_ABORT);
    return false;
}

std::string RemovalQuestion(const std::string& path, const TreeTotals& totals) {
    std::string detail = IntToStr(totals.fileCount) + " files";
    if (totals.protectedCount > 0) detail += ", " + IntToStr(totals.protectedCount) + " read-only";
    // Path and detail share the line, and the path gives way. "120 files, 3 read-only" takes 22
    // characters and leaves 32, so a path of 40 is cut to 29 plus the three dots.
    const int room = ROOM_FOR_PATH_AND_DETAIL - Length(detail);
    const std::string shown = Length(path) > room ? Left(path, room - 3) + "..." : path;
    return "Remove " + Verbatim(shown) + " (" + detail + ")?";
}

class Deletion {
public:
    void Run() {
        ForEachSelected(CurrentPath[0], [this](int index) {
            const DirEntry& entry = DirEntries[index];
            // `entry` refers into the list and must not be used after RemoveFromPanel. A refused
            // or failed entry stays on the panel.
            if (entry.IsSubtree() ? DeleteDirectory(entry.name) : DeleteFile(entry.name)) {
                RemoveFromPanel(index);
            }
        });
        // Reading the list again waits until the walk is over, because the walk counts by index.
        if (treeLeftInPart_) ReadDirectory(false, true);
        ClearRows(ScreenRows, 1);
    }

private:
    bool DeleteFile(const std::string& name) {
        const QuestionAbout about(CurrentPath + name);
        // The order matters: '!' silences the first question for later files, but the second is
        // still asked for each read-only or system file.
        if (!AskYesNoAll("Delete " + Verbatim(name) + '?', "delete all selected files.",
                         deleteAllConfirmed_) ||
            !ConfirmProtectedFile(CurrentPath + name, "deleting")) {
            return false;
        }
        if (EraseFile(CurrentPath, name)) return true;
        ReportFailure("Unable to delete " + Verbatim(name) + '.', ReadOnlyDeviceNote(CurrentPath[0]),
                      MB_BEEP_OK);
        return false;
    }

    bool DeleteDirectory(const std::string& name) {
        if (!ConfirmRemoveDirectory(CurrentPath + name)) return false;
        const bool removed = RemoveTree(CurrentPath + name);
        // Set for a failure as well as for Esc halfway, since files may be gone by then. A refusal
        // returns earlier and changes nothing.
        treeLeftInPart_ |= !removed;
        return removed;
    }

    // The files are counted now: what the user agrees to must be what is there. Esc during the count
    // ends the command, as it would at the question.
    bool ConfirmRemoveDirectory(const std::string& path) {
        Beep();
        ClearBottomRows();
        const QuestionAbout about(path);
        if (removeAllConfirmed_) return true;
        const auto totals = ScanDirectoryTotals(path);
        // No totals means no consent, so nothing is removed on an unfinished count.
        return totals &&
               AskYesNoAll(RemovalQuestion(path, *totals), "skip confirmation.", removeAllConfirmed_);
    }

    // '!' answers for the files or for the directories, never for both.
    bool deleteAllConfirmed_ = false;
    bool removeAllConfirmed_ = false;
    bool treeLeftInPart_ = false;
};

}  // namespace

// A new Deletion for each command keeps a '!' from carrying over to the next one.
void DeleteMarked() {
    HelpPage = HELP_DELETE;
    Deletion().Run();
}

}  // namespace lintel
