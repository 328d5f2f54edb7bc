// The Compress and Decompress commands. Each writes a new file beside its source, which stays as it is.
#pragma once

namespace lintel {

void CompressMarkedFiles(bool compress);

}  // namespace lintel
