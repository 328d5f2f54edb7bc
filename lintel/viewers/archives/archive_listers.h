// The recognisers for archives. They read headers only: nothing is unpacked and no checksum is tested.
#pragma once

#include "lintel/viewers/contents.h"

namespace lintel {

bool ListZip(const ListingContext& context);
bool ListZoo(const ListingContext& context);
bool ListCorvset(const ListingContext& context);
bool ListArc(const ListingContext& context);
bool ListLharc(const ListingContext& context);
bool ListArj(const ListingContext& context);

}  // namespace lintel
