// The Delete command, for files and for whole trees. A link is removed, and never followed.
#pragma once

namespace lintel {

void DeleteMarked();

}  // namespace lintel
