/*
 * Copies files in pieces, links whole, and directories in two stages. A FileCopy goes through
 * Open, Create, CopyPiece until Finished, and then Commit; details_ and copied_ carry the state
 * from one call to the next. When both ends are host files, the host moves the data itself where
 * it can, and a buffer does the rest. DirectoryCopies makes each directory first and gives it the
 * source's details once its contents are in place.
 */
#include "platform/dos/copying.h"

#include <algorithm>

#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/host_paths.h"
#include "platform/dos/host_streams.h"

namespace dos {
namespace {

// A new name is recorded in its parent directory, so that is what has to reach the disk.
IoResult SyncEntry(const std::string& hostPath, Durability durability) {
    return durability == Durability::OnDisk ? host::SyncDirectory(host::ParentPath(hostPath)) : IoResult::Ok;
}

// The link is made under a temporary name and then renamed, so `to` keeps its old contents if
// making the link fails. A failed rename removes the temporary link.
IoResult ReplaceByLink(const std::string& from, const std::string& to) {
    if (WrittenByCommand(to)) return IoResult::AccessDenied;
    const std::string beside = host::TemporaryBeside(to);
    IoResult result = host::CopyLink(from, beside);
    if (!Failed(result) && Failed(result = host::RenameOver(beside, to))) host::RemoveFile(beside);
    return result;
}

IoResult SetDirectoryDetails(const std::string& hostPath, const host::FileDetails& details) {
    host::OpenFile directory;
    host::FileStatus current;
    IoResult result = directory.OpenDirectory(hostPath);
    if (!Failed(result)) result = directory.GetStatus(current);
    if (!Failed(result)) result = directory.SetDetails(details, current);
    return Failed(result) ? result : directory.SetTimes(details.status.accessed, details.status.modified);
}

}  // namespace

IoResult FileCopy::Open(const Location& source, host::Links links) {
    details_ = {};
    IoResult result = source_.Open(source, links);
    if (!Failed(result)) result = source_.Details(details_);
    if (Failed(result)) return result;
    copied_ = 0;
    reachedEnd_ = false;
    if (!details_.onHost) return Record(source_.Source()->Size(size_));
    size_ = details_.onHost->status.size;
    // A host file that gives its size as 0 is read until a piece comes up short, since its size
    // cannot say when to stop.
    lengthUnknown_ = size_ == 0;
    return result;
}

int64_t FileCopy::SpaceNeededOn(char drive) const {
    const bool keepsHoles = details_.onHost && KindOfDrive(drive) != DriveKind::Removable;
    // A host file of 1,000,000 bytes with 4,096 allocated needs 4,096 on a drive that is not
    // removable, but the full size on a removable one.
    return keepsHoles ? std::min(size_, details_.onHost->status.allocated) : size_;
}

IoResult FileCopy::Create(const Location& destination, CreateMode mode, Durability durability) {
    durability_ = durability;
    writeBack_ = durability == Durability::OnDisk || mode == CreateMode::Replace;
    return Record(destination.volume ? destination.volume->Create(destination.names, mode, &details_, sink_)
                                     : IoResult::PathNotFound);
}

IoResult FileCopy::CopyPiece(size_t bufferSize) {
    host::OpenFile* target = sink_->HostFile();
    const int64_t length = BetweenHostFiles() && !lengthUnknown_
                               ? target->AppendFrom(*source_.Source()->HostFile(), copied_, size_)
                               : 0;
    // Nothing moved by the host means that the buffer takes over for this piece. It also finds out
    // whether the source has ended too early.
    if (length == 0) return Record(CopyThroughBuffer(bufferSize));
    copied_ += length;
    return Record(writeBack_ && !Finished() ? target->WriteBack() : IoResult::Ok);
}

IoResult FileCopy::CopyThroughBuffer(size_t bufferSize) {
    // With 10,000 bytes in all, 8,192 copied and a buffer of 4,096, the last piece is 1,808 bytes.
    // With an unknown length the whole buffer is asked for, so a source of exactly 8,192 bytes
    // takes a third, empty piece to finish.
    const size_t length = lengthUnknown_ ? bufferSize : std::min<size_t>(bufferSize, size_ - copied_);
    std::string bytes(length, '\0');
    size_t count = 0;
    if (Failed(source_.ReadAt(copied_, bytes, count))) return IoResult::ReadError;
    // A piece is short only at the end of the file, which must not come early.
    reachedEnd_ = count < length;
    if (reachedEnd_ && !lengthUnknown_) return IoResult::ReadError;
    bytes.resize(count);
    copied_ += std::ssize(bytes);
    return sink_->Write(bytes);
}

IoResult FileCopy::Commit(Attributes attributes) {
    if (BetweenHostFiles()) {
        // The caller's read-only bit is cleared and the source's put in its place; the other bits
        // stay the caller's.
        attributes = (attributes & ~ATTR_READ_ONLY) | (details_.attributes & ATTR_READ_ONLY);
    }
    const IoResult result = sink_->Commit(attributes, durability_);
    // The sink goes whether or not the commit worked, so another Commit needs a new Create.
    sink_.reset();
    return Record(result);
}

bool FileCopy::SourceChanged() {
    if (!details_.onHost) return source_.Source()->Changed() || source_.Size() != size_;
    // A source of unknown length is not compared at all and counts as unchanged.
    if (lengthUnknown_) return false;
    const host::FileStatus& opened = details_.onHost->status;
    host::FileStatus now;
    // A name that can no longer be looked up counts as changed.
    return Failed(host::GetStatus(source_.Source()->HostFile()->Path(), host::Links::Keep, now)) ||
           now.identity != opened.identity || now.size != opened.size || now.modified != opened.modified ||
           now.changed != opened.changed;
}

IoResult CopyLink(std::string_view source, std::string_view destination, CreateMode mode,
                  Durability durability) {
    const auto from = HostPathOf(source);
    const auto to = HostPathOf(destination);
    if (!from || !to) return Record(IoResult::AccessDenied);
    const IoResult result =
        mode == CreateMode::Replace ? ReplaceByLink(*from, *to) : host::CopyLink(*from, *to);
    // Noted before the sync, so the link counts as written even when the sync fails.
    if (!Failed(result)) NoteWritten(*to);
    return Record(Failed(result) ? result : SyncEntry(*to, durability));
}

IoResult DirectoryCopies::Make(std::string_view source, std::string_view destination, Durability durability) {
    const auto from = HostPathOf(source);
    const auto to = HostPathOf(destination);
    IoResult result = IoResult::Ok;
    if (from && to) {
        host::OpenFile model;
        host::FileDetails details;
        result = model.OpenDirectory(*from);
        if (!Failed(result)) result = model.GetDetails(details);
        if (!Failed(result)) result = host::MakePrivateDirectory(*to);
        // Queued only once the directory exists, so Finish never touches one that could not be
        // made.
        if (!Failed(result)) unfinished_.push_back({*to, std::move(details)});
    } else {
        // With either end off the host there are no details to carry over, and Finish has nothing
        // to do for this directory.
        result = MakeDirectory(destination);
    }
    return Record(!Failed(result) && to ? SyncEntry(*to, durability) : result);
}

// A failure does not stop the rest, and the last one met is returned. The list ends up empty, so
// the destructor's call does nothing after an explicit one.
IoResult DirectoryCopies::Finish() {
    IoResult outcome = IoResult::Ok;
    // The innermost first: a finished directory may not let us in.
    for (; !unfinished_.empty(); unfinished_.pop_back()) {
        const IoResult result = SetDirectoryDetails(unfinished_.back().hostPath, unfinished_.back().details);
        if (Failed(result)) outcome = result;
    }
    return Record(outcome);
}

}  // namespace dos
