// The Rename command. It never replaces another file.
#pragma once

namespace lintel {

void RenameMarked();

}  // namespace lintel
