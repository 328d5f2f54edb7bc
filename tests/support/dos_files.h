// Whole files through the layer's own calls, for the tests of its drives.
#pragma once

#include <string>

#include "platform/dos/files.h"

namespace tests {

inline std::string Contents(const std::string& path) {
    std::string contents;
    return Failed(dos::ReadWholeFile(path, contents)) ? "(unreadable)" : contents;
}

inline dos::IoResult Store(const std::string& path, std::string_view contents,
                           dos::CreateMode mode = dos::CreateMode::New,
                           dos::Durability durability = dos::Durability::Cached) {
    dos::OutputFile file;
    file.Create(path, mode);
    file.Write(contents);
    return file.Commit(durability);
}

}  // namespace tests
