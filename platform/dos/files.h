// Reading and writing the contents of files, on any drive.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos/drives.h"
#include "platform/dos/volume.h"

namespace dos {

// A file open for reading, also through a link.
class File {
public:
    IoResult Open(std::string_view path, host::Links links = host::Links::Follow);
    IoResult Open(const Location& place, host::Links links);
    void Close() { source_.reset(); }
    bool IsOpen() const { return source_ != nullptr; }

    // The size as it is now; 0 when it cannot be had.
    int64_t Size();
    IoResult Details(FileDetails& details);
    // Gives the file up to `details`, with its identity, for contents read from it to be saved back into it.
    IoResult HoldToSave(FileDetails& details);

    // `count` is less than the buffer's size only at the end of the file, which is no error.
    IoResult ReadAt(int64_t offset, std::span<char> buffer, size_t& count);
    // Up to `count` bytes: fewer at the end of the file, none after an error, which is left pending.
    std::string ReadAt(int64_t offset, size_t count);

    FileSource* Source() { return source_.get(); }

private:
    std::unique_ptr<FileSource> source_;
};

// A file being written. Only a successful Commit leaves anything on disk or touches an older file of the
// name. The first failure sticks, so it is enough to look at what Commit returns.
class OutputFile {
public:
    // With a `model`, the file gets those details instead of fresh ones.
    IoResult Create(std::string_view path, CreateMode mode, const FileDetails* model = nullptr);
    IoResult Write(std::string_view bytes);
    // Hands what is buffered to the disk.
    IoResult Flush();
    // Where the file system cannot store an attribute, the file goes without it.
    void SetAttributes(Attributes attributes) { attributes_ = attributes; }
    IoResult Commit(Durability durability = Durability::Cached);
    // After a save, gives the file that now holds the contents to `details`, for the next save of them.
    void Identify(FileDetails& details) const {
        details.identity = saved_.identity;
        details.held = saved_.held;
        details.directory = saved_.directory;
    }

private:
    std::unique_ptr<FileSink> sink_;
    std::string buffer_;
    std::optional<Attributes> attributes_;
    IoResult result_ = IoResult::FileNotOpen;
    FileDetails saved_;
};

// While one lives, no host file that was written under it can be replaced: two files that come to one name,
// as on a file system that ignores case, are refused rather than left as one.
class WritingCommand {
public:
    WritingCommand();
    WritingCommand(const WritingCommand&) = delete;
    WritingCommand& operator=(const WritingCommand&) = delete;
    ~WritingCommand();
};

// Whether the host lets this user write an existing file, as a result that is also left pending. A diskette
// can be unprotected at any time, so there only the save itself tells.
IoResult MayWrite(std::string_view path);

// Whether the name of the `loaded` file now leads to another, which a save would replace, never write.
bool LeadsToAnotherFile(std::string_view path, const FileDetails& loaded);

// For small files. `loaded` receives what a save of the contents needs.
IoResult ReadWholeFile(std::string_view path, std::string& contents, FileDetails* loaded = nullptr,
                       host::Links links = host::Links::Follow);

}  // namespace dos
