// The contents of a directory, listed without going there.
#pragma once

#include "lintel/viewers/contents.h"

namespace lintel {

bool ListDirectory(const ListingContext& context);

}  // namespace lintel
