// Tells DOS and Windows programs apart, and offers to run those that can be run.
#pragma once

#include "lintel/viewers/contents.h"

namespace lintel {

bool IdentifyExecutable(const ListingContext& context);

}  // namespace lintel
