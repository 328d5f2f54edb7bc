// The Duplicate command: a copy of the file under the cursor, by another name.
#pragma once

namespace lintel {

void DuplicateFile();

}  // namespace lintel
