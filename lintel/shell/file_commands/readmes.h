// Gathers every README in and below the panel's directory into one file there, readmes.txt.
#pragma once

namespace lintel {

void ConcatenateReadmes();

}  // namespace lintel
