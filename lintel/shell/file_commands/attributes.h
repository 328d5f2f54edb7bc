// The commands that hide and write-protect files, or undo that.
#pragma once

#include "platform/dos/file_info.h"

namespace lintel {

// `which` is ATTR_HIDDEN or ATTR_READ_ONLY. Each file is asked about.
void ChangeAttributeMarked(dos::Attributes which);

}  // namespace lintel
