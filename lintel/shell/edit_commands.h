// Choosing a file for the editor from the main screen.
#pragma once

namespace lintel {

void EditCursorEntry();
// Asks for a name, unless the command line gave one.
void EditNamedFile();

}  // namespace lintel
