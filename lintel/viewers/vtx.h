// Corvella's VTX data files: records of a keyword line, value lines and "$EOC".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lintel {

struct VtxInfo {
    std::string title;
    std::string version;
    std::string about;
};

// Nothing unless the file begins with a document or about record, and has a document record.
std::optional<VtxInfo> ReadVtxInfo(std::string_view path);

}  // namespace lintel
