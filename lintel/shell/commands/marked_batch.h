// The temporary batch file that turns a command with %m into one line for each marked entry.
#pragma once

#include <string>

namespace lintel {

constexpr const char* MARKED_BATCH_NAME = "LTTMP$$$.BAT";

// For the current directory. False after a disk error or Esc, and nothing is left then.
bool WriteMarkedBatch(const std::string& command, const std::string& batchDir);

}  // namespace lintel
