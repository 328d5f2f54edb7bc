// Enter on the entry under the cursor.
#pragma once

namespace lintel {

void OpenCursorEntry();

}  // namespace lintel
