// The recognisers for pictures, clip-art libraries and animations.
#pragma once

#include "lintel/viewers/contents.h"

namespace lintel {

// PCX, GIF, BMP and IFF by their first bytes; clip-art libraries by their names.
bool IdentifyGraphic(const ListingContext& context);
bool IdentifyAnimation(const ListingContext& context);
bool IdentifyJpeg(const ListingContext& context);

}  // namespace lintel
