// The %f, %p and %m of a command. They become sealed words, so what a name holds is never a placeholder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lintel {

constexpr std::string_view CURSOR_PLACEHOLDER = "%f";
constexpr std::string_view PATH_PLACEHOLDER = "%p";
constexpr std::string_view MARK_PLACEHOLDER = "%m";

// %m becomes the entry at `markedIndex`. Nothing when one of them stands for something on a diskette, which
// the host's programs cannot reach.
std::optional<std::string> FillPlaceholders(std::string_view command, int markedIndex);

}  // namespace lintel
