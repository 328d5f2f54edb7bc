// Translation between DOS paths and host paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/file_info.h"

namespace dos {

// Where `path` is, or would be created, on the host; nothing for a diskette or an impossible name.
std::optional<std::string> HostPathOf(std::string_view path);

// The shortest DOS path of an absolute host directory without links. One that lies on no drive, or too deep
// to be a DOS directory, is given a free drive letter; nothing when there is none left.
std::optional<std::string> DosPathOfDirectory(const std::string& hostDirectory);

// A command-line argument as a DOS path. Nothing when it can only be meant as a switch.
std::optional<std::string> PathOfArgument(const std::string& argument);

// ExpandPath, with every name that exists replaced by the name that its directory lists: a long one, or
// one that twins differing only in case both spell, by an alias.
std::string ListedPath(std::string_view path);

// The name under which its directory lists the entry that `path` reaches: where the file system ignores
// case, that of a twin spelt otherwise, which is the file that a write to `path` would replace.
std::string ListedName(std::string_view path);

// The name that rules about kinds of file go by: where the DOS name is an alias, the host name in upper case;
// else the DOS name. Its extension follows the last dot.
std::string RealName(std::string_view path);
std::string RealExtension(std::string_view path);

// The name that a copy of `source`, as listed or described, has in `directory`: the one that stands for the
// same host name. It may differ from the source's DOS name, and every call on the destination must use it.
std::string NameOfCopy(const FileInfo& source, std::string_view directory);
// The same for the file that `source` names, which need not exist any more.
std::string NameOfCopy(std::string_view source, std::string_view directory);

}  // namespace dos
