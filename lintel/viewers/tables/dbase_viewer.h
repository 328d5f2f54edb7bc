// dBase tables, listed record by record with a line for each field.
#pragma once

#include "lintel/viewers/contents.h"

namespace lintel {

bool ViewDbf(const ListingContext& context);

}  // namespace lintel
