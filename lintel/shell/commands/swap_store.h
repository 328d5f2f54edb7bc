// Where the swap image lies while another program runs: in expanded memory, or else in a hidden file.
#pragma once

#include <memory>
#include <span>
#include <string>

namespace lintel {

constexpr const char* FIRST_SWAP_DIRECTORY = "c:\\LINTEL.TMP";

// Once a file has stood in the way, the next choice holds for the rest of the run.
inline std::string SwapDirName;

// Nothing of it is left when it is destroyed.
class SwapStore {
public:
    virtual ~SwapStore() = default;
    virtual bool Save(std::span<const char> image) = 0;
    virtual bool Restore(std::span<char> image) = 0;
};

std::unique_ptr<SwapStore> MakeSwapStore(size_t size);

}  // namespace lintel
