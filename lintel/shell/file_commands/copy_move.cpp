#include "lintel/shell/file_commands/copy_move.h"

#include <algorithm>
#include <optional>

#include "lintel/shell/directory_list.h"
#include "lintel/shell/directory_tree.h"
#include "lintel/shell/drive_caches.h"
#include "lintel/shell/file_access.h"
#include "lintel/shell/file_commands/batch.h"
#include "lintel/shell/file_commands/confirmations.h"
#include "lintel/shell/file_commands/destination.h"
#include "lintel/shell/file_commands/file_transfer.h"
#include "lintel/shell/file_panel.h"
#include "lintel/shell/formatter/format_dialog.h"
#include "lintel/shell/marks.h"
#include "lintel/ui/events.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/path_entry.h"
#include "platform/base/names.h"
#include "platform/dos/copying.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/host_paths.h"

namespace lintel {
namespace {

// A box that asks whether to go on after the work has come to a halt.
struct Interruption {
    std::string_view line1, line2;
    MessageMode mode = MB_RETRY_ABORT;
};

constexpr std::string_view FORMAT_OFFER = "to continue copying.  Press Ctrl-F if you want to format it.";
constexpr Interruption DISK_ERROR{"Some files were not copied due to", "a disk error or other problem."};

// The diskette that the files come from must be neither taken out nor formatted, under any letter.
bool MayChangeDisk(char drive) {
    return QueryRemovable(drive) == Removability::Removable && !dos::SameDisk(drive, CurrentPath[0]);
}

Interruption InterruptionOfTree(char drive) {
    if (AbortFlag) return {"User interrupt while copying directory."};
    if (!MayChangeDisk(drive)) return {"Disk full while copying directory."};
    return {"Disk full while copying directory.  Insert another disk", FORMAT_OFFER, MB_OK_FORMAT_ABORT};
}

// `diskMayHelp` tells whether some failure was one that another diskette could mend.
Interruption InterruptionOfPass(char drive, bool diskMayHelp) {
    if (DiskFull && MayChangeDisk(drive)) {
        return {"Disk full while copying files.  Insert another disk", FORMAT_OFFER, MB_OK_FORMAT_ABORT};
    }
    if (DiskFull) return {"Some files were not copied due to full disk."};
    if (AbortFlag) return {"Some files were not copied due to user interrupt."};
    if (!MayChangeDisk(drive) || !diskMayHelp) return DISK_ERROR;
    return {"Some files were not copied due to disk error or other problem.",
            "You can try inserting a different disk; press Ctrl-F to format it.", MB_OK_FORMAT_ABORT};
}

Outcome FailToRead(const std::string& path) {
    WriteMessageLine("ERROR: Unable to read " + Highlighted(path) + '.');
    return Outcome::Failed;
}

Outcome RemoveMovedDirectory(const std::string& path) {
    WriteStatusLine("Removing directory " + Verbatim(path) + "...");
    dos::RemoveDirectory(path);
    DropTreeOf(path[0]);
    if (!Failed(CheckIoResult())) return Outcome::Done;
    WriteMessageLine("ERROR: Unable to remove " + Highlighted(path) + '.');
    SourceWriteProtected |= LastIoResult == IoResult::WriteProtected;
    SourceNotRemoved = NotAllDone = true;
    return Outcome::SourceLeft;
}

// One run of the command. Directories are passed with their backslash, entries without.
class Transfer {
public:
    Transfer(std::string destination, bool copy)
        : destination_(std::move(destination)),
          drive_(destination_[0]),
          copy_(copy),
          rescanAfterCopy_(dos::LiesWithin(destination_, CurrentPath)) {}

    void Run() {
        Announce(destination_);
        Outcome outcome = Outcome::Failed;
        if (CheckDestination(destination_)) {
            // A link that takes the place of the destination, or of a directory above it, meanwhile, as
            // while a question is on screen, does not lead the files elsewhere.
            const dos::HeldDirectory held(dos::WithoutBackslash(destination_), host::Links::Follow);
            outcome = RunPasses();
        } else {
            RedrawMainScreen();
            NotAllDone = true;
        }
        if (Failed(directories_.Finish())) {
            ShowMessage(DISK_ERROR.line1, DISK_ERROR.line2, MB_BEEP_OK);
            NotAllDone = true;
        }
        if (rescanAfterCopy_) ReadDirectory(false, true);
        ClearRows(ScreenRows, 1);
        if (outcome == Outcome::Done && !AbortFlag && !NotAllDone) {
            WriteStatusLine("~Successfully completed.~");
        }
    }

private:
    void Announce(const std::string& directory) const {
        WriteMessageLine((copy_ ? "Copying to " : "Moving to ") + Highlighted(directory) + "...");
    }

    // What is done loses its mark, so a further pass tries only the rest.
    Outcome RunPasses() {
        for (;; quietRetry_ = true) {
            Outcome worst = Outcome::Done;
            diskMayHelp_ = false;
            const bool reachedEnd =
                ForEachSelected(drive_, [&](int index) { worst = std::max(worst, TransferSelected(index)); });
            if (!reachedEnd) worst = Outcome::Failed;
            if (worst != Outcome::Failed || UserAborted ||
                !AskToGoOn(InterruptionOfPass(drive_, diskMayHelp_ || !reachedEnd), destination_)) {
                return worst;
            }
        }
    }

    bool AskToGoOn(const Interruption& box, const std::string& directory) const {
        // The progress shown last may be older than the files that have since filled the disk.
        DrawPanelStatus(drive_);
        ClearRows(ScreenRows, 1);
        do {
            ShowMessage(box.line1, box.line2, box.mode);
        } while (KeyCode == Ctrl('F') && !(MayFormat() && FormatDiskette(drive_, false)));
        if (AbortOnEsc()) {
            ClearBottomRows();
            return false;
        }
        AbortFlag = DiskFull = DriveInaccessible = false;
        dos::ResetDisks();
        DropPanelCaches();
        Announce(directory);
        // Another diskette does not have the directory yet.
        if (!DirectoryExists(directory)) CreatePath(directory, false);
        return !UserAborted;
    }

    // The diskette in the drive now may be another than the one the box was about.
    bool MayFormat() const {
        const auto medium = dos::MediumIn(drive_);
        std::string holds;
        if (!MayChangeDisk(drive_)) {
            holds =
                copy_ ? " holds the files that are being copied." : " holds the files that are being moved.";
        } else if (medium && std::ranges::find(filled_, *medium) != filled_.end()) {
            holds = " holds the only copy of files that were moved to it.";
        } else {
            return true;
        }
        ShowMessage(std::string("The disk in drive ") + drive_ + ':' + holds,
                    "Insert another disk to format it.", MB_BEEP_OK);
        return false;
    }

    // A diskette holds only DOS names, and what comes from one gets its DOS name.
    static bool WouldLoseLongName(const std::string& source, const std::string& destDir) {
        const auto onDiskette = [](char drive) {
            return dos::KindOfDrive(drive) == dos::DriveKind::Removable;
        };
        return (onDiskette(source[0]) || onDiskette(destDir[0])) && dos::HasLongName(source);
    }

    // Asks once for the whole command.
    bool MayLoseLongNames() {
        if (!longNamesMayGo_) {
            longNamesMayGo_ = AskYesNo("A diskette keeps only DOS names, so long names would be lost.",
                                       "Move the files that have one all the same? ");
        }
        return *longNamesMayGo_;
    }

    Outcome TransferSelected(int index) {
        selected_ = CurrentPath + DirEntries[index].name;
        // The list may be old, and what was a directory then may be a link now.
        const auto entry = dos::Describe(selected_);
        if (!entry) return FailToRead(selected_);
        if (!copy_ && !ConfirmProtectedFile(selected_, "moving")) return Outcome::Skipped;
        // The destination may be reached through the entry, a link among them.
        if (destination_.starts_with(selected_ + '\\')) {
            KeepMark(index);
            return RefuseEndlessLoop(DirEntries[index].name);
        }

        const Outcome outcome = TransferEntry(*entry, CurrentPath, destination_);
        if (outcome <= Outcome::SourceLeft) KeepMark(index);
        if (!copy_ && outcome == Outcome::Done) {
            RemoveFromPanel(index);
        } else {
            MoveHighlight(index, drive_);
            // A tree that was moved in part has new totals.
            rescanAfterCopy_ |= !copy_ && entry->IsSubtree();
        }
        return outcome;
    }

    Outcome TransferEntry(const dos::FileInfo& entry, const std::string& sourceDir,
                          const std::string& destDir) {
        const std::string source = sourceDir + entry.name;
        const std::string target = destDir + dos::NameOfCopy(entry, destDir);
        if (!copy_ && WouldLoseLongName(source, destDir) && !MayLoseLongNames()) {
            WriteMessageLine("Not moved, to keep its long name: " + Highlighted(source));
            return Outcome::Skipped;
        }
        if (entry.IsSubtree()) return TransferTree(entry.name, source, target);
        const Outcome outcome =
            copy_ ? CopyFile(source, entry.isLink, target) : MoveFile(source, entry.isLink, target);
        // No diskette can hold a link.
        diskMayHelp_ |= outcome == Outcome::Failed && !(entry.isLink && MayChangeDisk(drive_));
        if (!copy_ && outcome == Outcome::Done) {
            if (const auto medium = dos::MediumIn(drive_)) filled_.push_back(*medium);
        }
        return outcome;
    }

    Outcome TransferTree(const std::string& name, const std::string& source, const std::string& target) {
        // The keyboard is also looked at on the way down, or a deep tree would see Esc only at its bottom.
        if (AbortRequested()) return Outcome::Failed;
        if (dos::SameFile(source, target)) {
            RefuseTree(Verbatim(name) + " is already in place.", "");
            return Outcome::Skipped;
        }
        if (source == selected_ && dos::LiesWithin(target, selected_)) return RefuseEndlessLoop(name);
        const auto existing = dos::Describe(target);
        if (!existing && RenameTree(name, source, target)) return Outcome::Done;
        // Since they were looked at, a link may have taken the place of either directory.
        const dos::HeldDirectory heldSource(source);
        if (!heldSource.Entered()) return FailToRead(source);
        // Deeper down, a tree that is merged into a directory above it, or a destination that another
        // drive or mount shows inside the source, would have the copy meet itself.
        const auto sourceIdentity = heldSource.Identity();
        if (IsAmong(sourceIdentity, targetsEntered_)) return RefuseEndlessLoop(name);
        if (existing && existing->IsSubtree()) {
            rescanAfterCopy_ |= dos::SameFile(target, CurrentPath);
        } else if (!CopyDirectory(source, target)) {
            return Outcome::Failed;
        }
        const dos::HeldDirectory heldTarget(target);
        if (!heldTarget.Entered()) {
            ReportCreation(target, false);
            return Outcome::Failed;
        }
        const auto targetIdentity = heldTarget.Identity();
        if (IsAmong(targetIdentity, sourcesEntered_) ||
            (targetIdentity && targetIdentity == sourceIdentity)) {
            return RefuseEndlessLoop(name);
        }
        sourcesEntered_.push_back(sourceIdentity);
        targetsEntered_.push_back(targetIdentity);
        const Outcome outcome = TransferContents(source + '\\', target + '\\');
        sourcesEntered_.pop_back();
        targetsEntered_.pop_back();
        if (outcome != Outcome::Done) NotAllDone = true;
        return outcome == Outcome::Done && !copy_ ? RemoveMovedDirectory(source) : outcome;
    }

    static bool IsAmong(const std::optional<host::FileIdentity>& identity,
                        const std::vector<std::optional<host::FileIdentity>>& entered) {
        return identity && std::ranges::find(entered, identity) != entered.end();
    }

    Outcome RefuseEndlessLoop(const std::string& name) const {
        RefuseTree(Verbatim(name) + " not copied, because the destination directory",
                   "is contained within the source, causing a possible endless loop.");
        NotAllDone = true;
        return Outcome::Failed;
    }

    void RefuseTree(const std::string& line1, std::string_view line2) const {
        if (quietRetry_) return;
        ShowMessage(line1, line2, MB_BEEP_OK);
        AbortFlag = KeyCode == KEY_ESC;
    }

    // Moves a whole tree in one step, where the drive can do that.
    bool RenameTree(const std::string& name, const std::string& source, const std::string& target) const {
        if (copy_ || source[0] != drive_) return false;
        WriteStatusLine("Moving " + Verbatim(name) + "...");
        DropTreeOf(drive_);
        return !Failed(dos::Rename(source, target));
    }

    bool CopyDirectory(const std::string& source, const std::string& target) {
        const auto durability = copy_ ? dos::Durability::Cached : dos::Durability::OnDisk;
        const IoResult result = RetryWhileProtected([&] { directories_.Make(source, target, durability); });
        DiskFull |= result == IoResult::DiskFull;
        return ReportCreation(target, !Failed(result));
    }

    Outcome TransferContents(const std::string& sourceDir, const std::string& destDir) {
        // Each file's attributes are read when it is opened, and go with the copy from there.
        const dos::Listing listing =
            dos::Search(sourceDir + std::string(ALL_FILES), dos::Listed::WithoutStoredAttributes);
        if (listing.stopped) return Outcome::Failed;
        Outcome worst = Failed(listing.result) ? FailToRead(sourceDir) : Outcome::Done;
        for (const dos::FileInfo& entry : listing.entries) {
            if (UserAborted || DriveInaccessible) return Outcome::Failed;
            const bool known = !entry.unexamined;
            worst = std::max(worst, known ? TransferWithRetries(entry, sourceDir, destDir)
                                          : FailToRead(sourceDir + entry.name));
        }
        return worst;
    }

    // A tree goes on from the entry at which Esc or a full disk stopped it.
    Outcome TransferWithRetries(const dos::FileInfo& entry, const std::string& sourceDir,
                                const std::string& destDir) {
        while (true) {
            const Outcome outcome = TransferEntry(entry, sourceDir, destDir);
            ShowProgress(drive_);
            const bool halted = !UserAborted && (AbortRequested() || DiskFull);
            if (!halted || !AskToGoOn(InterruptionOfTree(drive_), destDir) || outcome != Outcome::Failed) {
                return outcome;
            }
        }
    }

    const std::string destination_;
    const char drive_;
    const bool copy_;
    std::string selected_;  // the panel's entry that is being dealt with
    dos::DirectoryCopies directories_;
    std::vector<host::FileIdentity> filled_;  // diskettes that hold files which are nowhere else
    // The directories that the walk is in, by device and inode, on either side. Those that are held open
    // cannot lose their inode to a directory made meanwhile.
    std::vector<std::optional<host::FileIdentity>> sourcesEntered_, targetsEntered_;
    bool rescanAfterCopy_;
    bool diskMayHelp_ = false;  // in this pass
    std::optional<bool> longNamesMayGo_;
    bool quietRetry_ = false;  // refusals have been explained once
};

}  // namespace

void TransferMarked(bool copy) {
    HelpPage = HELP_COPY_MOVE;
    if (const auto destination = AskDestination(copy)) Transfer(*destination, copy).Run();
}

}  // namespace lintel
