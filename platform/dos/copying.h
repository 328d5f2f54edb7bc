// Copying files, links and directories from any drive to any other, with all that both ends can keep.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/files.h"

namespace dos {

// A file copied piece by piece. Only a successful Commit leaves anything at the destination.
class FileCopy {
public:
    // A source that is not a link must not have become one. The places are located by the caller, who
    // names them in messages as well.
    IoResult Open(const Location& source, host::Links links);
    Attributes SourceAttributes() const { return details_.attributes; }
    // Less than the size where holes can stay holes.
    int64_t SpaceNeededOn(char drive) const;

    IoResult Create(const Location& destination, CreateMode mode, Durability durability);
    bool Finished() const { return lengthUnknown_ ? reachedEnd_ : copied_ == size_; }
    // Between host files a piece is as long as the host likes. Whatever is wrong with the source is
    // ReadError.
    IoResult CopyPiece(size_t bufferSize);
    // Between host files the permissions are the source's, whatever `attributes` say of read-only.
    IoResult Commit(Attributes attributes);

    // Whether the source's name no longer stands for exactly what was opened.
    bool SourceChanged();

private:
    bool BetweenHostFiles() { return source_.Source()->HostFile() && sink_->HostFile(); }
    IoResult CopyThroughBuffer(size_t bufferSize);

    File source_;
    FileDetails details_;
    std::unique_ptr<FileSink> sink_;
    bool writeBack_ = false;
    Durability durability_ = Durability::Cached;
    int64_t size_ = 0;
    int64_t copied_ = 0;
    // Some host files, such as those that the kernel makes up, say that they are empty and are not.
    bool lengthUnknown_ = false;
    bool reachedEnd_ = false;
};

// Only a host directory can hold a link.
IoResult CopyLink(std::string_view source, std::string_view destination, CreateMode mode,
                  Durability durability);

// Directories made as copies of others. Filling one changes its time, and its source's permissions may not
// allow it at all, so each stays private until Finish, or the end of the scope, gives it its details.
class DirectoryCopies {
public:
    DirectoryCopies() = default;
    DirectoryCopies(const DirectoryCopies&) = delete;
    DirectoryCopies& operator=(const DirectoryCopies&) = delete;
    ~DirectoryCopies() { Finish(); }

    IoResult Make(std::string_view source, std::string_view destination, Durability durability);
    IoResult Finish();

private:
    struct Unfinished {
        std::string hostPath;
        host::FileDetails details;
    };

    std::vector<Unfinished> unfinished_;
};

}  // namespace dos
