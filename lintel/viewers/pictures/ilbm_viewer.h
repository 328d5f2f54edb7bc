// IFF ILBM pictures. The graphics kit does not read them, so their bit planes go straight to display memory.
#pragma once

#include <string>

namespace lintel {

enum class IlbmResult { Shown = 0, NotIff = 1, NotIlbm = 2, BadSize = 3, NoMode = 10, DataRanOut = 1000 };

// In the mode that is set, if that has no more than 16 colours. A key stops the drawing, and is left for
// the caller.
IlbmResult ShowIlbm(const std::string& path);

}  // namespace lintel
