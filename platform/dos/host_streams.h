// Reading and writing the files of a host directory.
#pragma once

#include "platform/dos/volume.h"

namespace dos {

IoResult OpenHostFile(const std::string& hostPath, host::Links links, std::unique_ptr<FileSource>& source);

// A file that replaces another is written beside it, and takes its place only when complete. A save with the
// identity of the file that its contents were read from goes into that file while the name leads there, and
// otherwise to the name itself, never into another file.
IoResult CreateHostFile(std::string hostPath, CreateMode mode, const FileDetails* model,
                        std::unique_ptr<FileSink>& sink);

// Holds the directory that the file at `hostPath` lies in, as it is reached now; nothing where it cannot be
// opened.
std::shared_ptr<host::HeldDirectory> HeldDirectoryOf(const std::string& hostPath);

// Whether the name now leads to another file than the `loaded` one, or is a link that leads nowhere.
bool LeadsElsewhere(const std::string& hostPath, const FileDetails& loaded);

// What the command that is running has written, files and links alike, which it never replaces: on a drive
// that ignores case, two of its names may be one. While no command runs, nothing is looked up. A path names
// the entry itself, a link included.
bool WrittenByCommand(const host::FileIdentity& identity);
bool WrittenByCommand(const std::string& hostPath);
void NoteWritten(const host::FileIdentity& identity);
void NoteWritten(const std::string& hostPath);

}  // namespace dos
