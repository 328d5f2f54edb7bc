// The small questions about drives, files and directories that the whole program asks.
#pragma once

#include <string_view>

#include "lintel/ui/io_errors.h"
#include "platform/dos/files.h"

namespace lintel {

enum class Removability { Removable = 0, Fixed = 1, QueryRefused = 1001, NoSuchDrive = 1015 };

// The attributes of the file that was opened or examined last.
inline dos::Attributes LastFileAttr = 0;

Removability QueryRemovable(char drive);
// Whether the file can be opened for reading. To know whether a name is taken, ask dos::Describe.
bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);

// Also sets `LastFileAttr`. The result is left pending.
IoResult OpenForRead(dos::File& file, std::string_view path);

}  // namespace lintel
