// The extension module as the records program links it.
#pragma once

#include <span>

#include "platform/extensions.h"

namespace records_ext {

// Puts the module in its starting state, and gives the table by which its routines are found.
std::span<const extensions::Routine> LoadModule();

}  // namespace records_ext
