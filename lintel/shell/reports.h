// The reports on the directory list: the printed listing, and the descriptions of the marked entries.
#pragma once

namespace lintel {

void PrintDirectoryListing();
void ShowMarkedFileInfo();

}  // namespace lintel
