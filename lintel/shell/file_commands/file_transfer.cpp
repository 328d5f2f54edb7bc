#include "lintel/shell/file_commands/file_transfer.h"

#include <algorithm>
#include <optional>

#include "lintel/shell/drive_caches.h"
#include "lintel/shell/file_access.h"
#include "lintel/shell/file_commands/batch.h"
#include "lintel/shell/file_commands/confirmations.h"
#include "lintel/ui/events.h"
#include "lintel/ui/io_errors.h"
#include "lintel/ui/status_lines.h"
#include "platform/base/names.h"
#include "platform/dos/copying.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/heap.h"
#include "platform/dos/host_paths.h"

namespace lintel {
namespace {

size_t CopyBufferSize() {
    constexpr int64_t SMALLEST = 128, LARGEST = 32767, RESERVE = 8000;
    return std::clamp(dos::MaxAvail() - RESERVE, SMALLEST, LARGEST);
}

Outcome Fail(std::string_view message) {
    WriteMessageLine(message);
    return Outcome::Failed;
}

Outcome FailOn(const std::string& action, std::string_view path) {
    return Fail(action + ' ' + Highlighted(path) + '.');
}

class FileTransfer {
public:
    FileTransfer(const std::string& source, bool isLink, const std::string& destination, bool moving)
        : source_(source),
          destination_(destination),
          sourcePlace_(dos::Locate(source)),
          destinationPlace_(dos::Locate(destination)),
          isLink_(isLink),
          moving_(moving),
          old_(dos::Describe(destinationPlace_)) {
        // A directory is never replaced: the attempt to create the file fails.
        if (old_ && old_->IsSubtree()) old_.reset();
    }

    // Whatever reached a drive has changed its free space, which the panel shows next.
    Outcome Run() {
        const Outcome outcome = Transfer();
        DropFreeSpaceOf(destination_[0]);
        if (moving_) DropFreeSpaceOf(source_[0]);
        return outcome;
    }

private:
    Outcome Transfer() {
        if (IsOntoItself()) return Fail("ERROR: Attempt to copy file onto itself.");
        if (moving_ && source_[0] == destination_[0]) {
            if (const auto outcome = Rename()) return *outcome;
        }
        WriteStatusLine("Copying " + Highlighted(source_) + "... ");
        const Outcome outcome = isLink_ ? CopyLink() : CopyContents();
        return outcome == Outcome::Done && moving_ ? EraseSource() : outcome;
    }

    dos::CreateMode Mode() const { return old_ ? dos::CreateMode::Replace : dos::CreateMode::New; }
    dos::Durability Durability() const { return moving_ ? dos::Durability::OnDisk : dos::Durability::Cached; }

    // Two links that lead to one file are still two links.
    bool IsOntoItself() const {
        return old_ && !(isLink_ && old_->isLink) && dos::SameFile(source_, destination_);
    }

    // Asks only once, also when a rename turns into a copy.
    bool MayWrite() {
        mayWrite_ = mayWrite_ || !old_ ||
                    (ConfirmOverwrite(destination_) && ConfirmProtectedFile(destination_, "overwriting"));
        return mayWrite_;
    }

    int64_t FreeSpace() const {
        dos::Location directory = destinationPlace_;
        if (!directory.names.empty()) directory.names.pop_back();
        return dos::DiskFree(directory);
    }

    Outcome FailOnDrive() const {
        DriveInaccessible = true;
        return Fail("ERROR: Unable to access drive " + Highlighted(destination_.substr(0, 2)));
    }

    Outcome FailOnDestination(IoResult result, const std::string& action, std::string_view path) const {
        if (result == IoResult::DiskFull) {
            DiskFull = true;
            return Fail("DISK FULL writing " + Verbatim(destination_) + '.');
        }
        // Denied access is a reason known for sure. Where it keeps the file there from being replaced, such
        // as one that the command has written already and that a twin differing only in case would replace
        // where case is ignored, the file is left as if the question had been answered no.
        if (result == IoResult::AccessDenied) {
            WriteMessageLine(action + ' ' + Highlighted(path) + ".  " + std::string(IoResultText(result)));
            return old_ ? Outcome::Skipped : Outcome::Failed;
        }
        return FreeSpace() < 0 ? FailOnDrive() : FailOn(action, path);
    }

    // The entry that a write to the destination meets, by the name that its directory lists.
    std::string DestinationThere() const {
        return dos::SplitPath(destination_).directory + dos::ListedName(destination_);
    }

    // Nothing when the destination lies on another file system.
    std::optional<Outcome> Rename() {
        const std::string name = dos::SplitPath(source_).FileName();
        WriteStatusLine("Moving " + Verbatim(name) + "...");
        if (!MayWrite()) return Outcome::Skipped;
        const IoResult result = RetryWhileProtected([&] {
            dos::Rename(source_, destination_, old_ ? dos::Overwrite::Allowed : dos::Overwrite::Never);
        });
        if (result == IoResult::NotSameDevice) return std::nullopt;
        return Failed(result) ? FailOnDestination(result, "ERROR moving", name) : Outcome::Done;
    }

    Outcome CopyLink() {
        if (!MayWrite()) return Outcome::Skipped;
        const IoResult result =
            RetryWhileProtected([&] { dos::CopyLink(source_, destination_, Mode(), Durability()); });
        return Failed(result) ? FailOnDestination(result, "ERROR creating", DestinationThere())
                              : Outcome::Done;
    }

    Outcome CopyContents() {
        const int64_t freeSpace = FreeSpace();
        if (freeSpace < 0) return FailOnDrive();
        dos::FileCopy copy;
        copy.Open(sourcePlace_, host::Links::Keep);
        if (Failed(CheckIoResult())) return FailOn("ERROR: Unable to read", source_);
        if (!MayWrite()) return Outcome::Skipped;
        // The question may have given somebody time to change the source.
        if (old_ && copy.SourceChanged() && Failed(copy.Open(sourcePlace_, host::Links::Keep))) {
            return FailOn("ERROR: Unable to read", source_);
        }
        if (!old_ && copy.SpaceNeededOn(destination_[0]) > freeSpace) {
            DiskFull = true;
            return FailOn("INSUFFICIENT SPACE to create", destination_);
        }
        const IoResult result =
            RetryWhileProtected([&] { copy.Create(destinationPlace_, Mode(), Durability()); });
        if (Failed(result)) return FailOnDestination(result, "ERROR creating", DestinationThere());
        const Outcome outcome = CopyPieces(copy);
        return outcome == Outcome::Done ? Commit(copy) : outcome;
    }

    Outcome CopyPieces(dos::FileCopy& copy) const {
        while (!copy.Finished()) {
            const IoResult result = copy.CopyPiece(CopyBufferSize());
            if (result == IoResult::ReadError) return FailOn("ERROR reading", source_);
            if (Failed(result)) return FailOnDestination(result, "ERROR writing", destination_);
            ShowProgress(destination_[0]);
            if (!copy.Finished() && AbortRequested()) return Outcome::Failed;
        }
        return Outcome::Done;
    }

    Outcome Commit(dos::FileCopy& copy) const {
        if (moving_ && copy.SourceChanged()) return FailOn("ERROR reading", source_);
        dos::Attributes attributes = old_ ? old_->attributes : copy.SourceAttributes();
        attributes &= dos::ATTR_READ_ONLY | dos::ATTR_HIDDEN | dos::ATTR_SYSTEM;
        // On a CD-ROM everything is read-only.
        if (QueryRemovable(source_[0]) == Removability::QueryRefused) attributes &= ~dos::ATTR_READ_ONLY;
        copy.Commit(attributes);
        if (Failed(CheckIoResult())) return FailOnDestination(LastIoResult, "ERROR copying", source_);
        // Reaching the disk takes time, in which the source may have changed after all.
        return moving_ && copy.SourceChanged() ? FailOn("ERROR copying", source_) : Outcome::Done;
    }

    Outcome EraseSource() const {
        dos::Erase(source_);
        if (!Failed(CheckIoResult())) {
            WriteStatusLine("Deleted " + Verbatim(source_));
            return Outcome::Done;
        }
        const bool writeProtected = LastIoResult == IoResult::WriteProtected;
        WriteMessageLine(std::string(writeProtected ? "WRITE-PROTECTED" : "ERROR") + ": Unable to delete " +
                         Highlighted(source_));
        SourceWriteProtected |= writeProtected || QueryRemovable(source_[0]) == Removability::QueryRefused;
        SourceNotRemoved = NotAllDone = true;
        return Outcome::SourceLeft;
    }

    const std::string& source_;
    const std::string& destination_;
    // Every file call goes to the same places, so they are located once.
    const dos::Location sourcePlace_;
    const dos::Location destinationPlace_;
    const bool isLink_;
    const bool moving_;
    std::optional<dos::FileInfo> old_;
    bool mayWrite_ = false;
};

}  // namespace

Outcome CopyFile(const std::string& source, bool isLink, const std::string& destination) {
    return FileTransfer(source, isLink, destination, false).Run();
}

Outcome MoveFile(const std::string& source, bool isLink, const std::string& destination) {
    return FileTransfer(source, isLink, destination, true).Run();
}

}  // namespace lintel
