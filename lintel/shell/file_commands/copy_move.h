// The Copy and Move commands: files and whole trees, in passes until all is done or the user gives up.
#pragma once

namespace lintel {

void TransferMarked(bool copy);

}  // namespace lintel
