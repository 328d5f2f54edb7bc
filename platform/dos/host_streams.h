// Reading and writing the files of a host directory.
#pragma once

#include "platform/dos/volume.h"

namespace dos {

IoResult OpenHostFile(const std::string& hostPath, host::Links links, std::unique_ptr<FileSource>& source);

// A file that replaces another is written beside it, and takes its place only when complete. A save goes to
// the file that was read by that name, and otherwise to the name itself, never through a link.
IoResult CreateHostFile(std::string hostPath, CreateMode mode, const FileDetails* model,
                        std::unique_ptr<FileSink>& sink);

// Whether the name is now a link to another file than the one read by it, which a save would replace.
bool LeadsElsewhere(const std::string& hostPath);

// What the command that is running has written, files and links alike, which it never replaces: on a drive
// that ignores case, two of its names may be one. While no command runs, nothing is looked up. A path names
// the entry itself, a link included.
bool WrittenByCommand(const host::FileIdentity& identity);
bool WrittenByCommand(const std::string& hostPath);
void NoteWritten(const host::FileIdentity& identity);
void NoteWritten(const std::string& hostPath);

}  // namespace dos
