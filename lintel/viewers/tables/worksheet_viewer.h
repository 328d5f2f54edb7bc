// Worksheets, seen through a window of five columns. No cell is kept: every move reads the file again.
#pragma once

#include "lintel/viewers/contents.h"

namespace lintel {

bool ViewSpreadsheet(const ListingContext& context);

}  // namespace lintel
