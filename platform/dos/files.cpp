/*
 * Carries reads and writes from path names to the volume that holds the file. Locate turns a path
 * into a volume and the names on it, the volume hands out a source or a sink, and File and
 * OutputFile own that object and pass their calls to it. An OutputFile goes through Create, any
 * number of writes, and one Commit.
 */
#include "platform/dos/files.h"

#include <utility>

#include "platform/dos/drives.h"
#include "platform/dos/host_paths.h"
#include "platform/dos/host_streams.h"

namespace dos {
namespace {

constexpr size_t WRITE_BUFFER_SIZE = 64 * 1024;

}  // namespace

IoResult File::Open(std::string_view path, host::Links links) { return Open(Locate(path), links); }

IoResult File::Open(const Location& place, host::Links links) {
    Close();
    return Record(place.volume ? place.volume->Open(place.names, links, source_) : IoResult::PathNotFound);
}

int64_t File::Size() {
    int64_t size = 0;
    return Failed(Record(source_ ? source_->Size(size) : IoResult::FileNotOpen)) ? 0 : size;
}

IoResult File::Details(FileDetails& details) {
    return Record(source_ ? source_->Details(details) : IoResult::FileNotOpen);
}

// For a host file the source moves into `details`, which leaves this File closed. Otherwise the
// details are filled in and the File stays open.
IoResult File::HoldToSave(FileDetails& details) {
    const IoResult result = Details(details);
    const host::OpenFile* onHost = source_ ? source_->HostFile() : nullptr;
    if (!Failed(result) && onHost && details.onHost) {
        details.identity = host::IdentityOf(onHost->Path(), host::Links::Follow, details.onHost->status);
        details.directory = HeldDirectoryOf(onHost->Path());
        details.held = std::move(source_);
    }
    return result;
}

IoResult File::ReadAt(int64_t offset, std::span<char> buffer, size_t& count) {
    count = 0;
    if (!source_) return Record(IoResult::FileNotOpen);
    return Record(offset < 0 ? IoResult::ReadError : source_->ReadAt(offset, buffer, count));
}

std::string File::ReadAt(int64_t offset, size_t count) {
    std::string bytes(count, '\0');
    size_t got = 0;
    bytes.resize(Failed(ReadAt(offset, bytes, got)) ? 0 : got);
    return bytes;
}

// Starting from a fresh object drops what an earlier file left, its attributes among them, so
// SetAttributes has to come after Create.
IoResult OutputFile::Create(std::string_view path, CreateMode mode, const FileDetails* model) {
    *this = {};
    const Location place = Locate(path);
    result_ = place.volume ? place.volume->Create(place.names, mode, model, sink_) : IoResult::PathNotFound;
    return Record(result_);
}

IoResult OutputFile::Write(std::string_view bytes) {
    if (!Failed(result_)) buffer_ += bytes;
    // The whole buffer goes at once: 60,000 bytes followed by 10,000 reach the limit of 65,536,
    // and all 70,000 are handed on.
    if (buffer_.size() >= WRITE_BUFFER_SIZE) Flush();
    return Record(result_);
}

IoResult OutputFile::Commit(Durability durability) {
    Flush();
    if (!Failed(result_)) result_ = sink_->Commit(attributes_, durability);
    if (!Failed(result_)) sink_->Identify(saved_);
    sink_.reset();
    // Going back to FileNotOpen makes later writes and a second Commit fail before they can touch
    // the sink, which is gone.
    return Record(std::exchange(result_, IoResult::FileNotOpen));
}

IoResult OutputFile::Flush() {
    if (!Failed(result_) && !buffer_.empty()) result_ = sink_->Write(buffer_);
    buffer_.clear();
    return Record(result_);
}

IoResult MayWrite(std::string_view path) {
    const auto onHost = HostPathOf(path);
    return Record(!onHost || host::MayWrite(*onHost) ? IoResult::Ok : IoResult::AccessDenied);
}

bool LeadsToAnotherFile(std::string_view path, const FileDetails& loaded) {
    const auto onHost = HostPathOf(path);
    return onHost && LeadsElsewhere(*onHost, loaded);
}

IoResult ReadWholeFile(std::string_view path, std::string& contents, FileDetails* loaded, host::Links links) {
    contents.clear();
    File file;
    IoResult result = file.Open(path, links);
    char block[16 * 1024];
    // A short block ends the loop: 40,000 bytes come as 16,384, 16,384 and 7,232. A file of
    // exactly 32,768 takes a third read, which gets nothing.
    for (size_t count = sizeof block; !Failed(result) && count == sizeof block;) {
        result = file.ReadAt(static_cast<int64_t>(contents.size()), block, count);
        contents.append(block, count);
    }
    if (!Failed(result) && loaded) result = file.HoldToSave(*loaded);
    return result;
}

}  // namespace dos
