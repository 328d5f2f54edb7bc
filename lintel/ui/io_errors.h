// Taking the result of the last file call, and putting it into words.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/io_result.h"

namespace lintel {

using dos::Failed;
using dos::IoResult;

inline IoResult LastIoResult = IoResult::Ok;
inline std::string IoErrorMessage;

// Takes the pending result into `LastIoResult`; after a failure the disks are reset, as one may be changed.
IoResult CheckIoResult();
// Takes the pending result likewise. The text is empty for success, and is also kept in `IoErrorMessage`.
std::string IoErrorText();
// The text of a result that has been taken already.
std::string_view IoResultText(IoResult result);

}  // namespace lintel
