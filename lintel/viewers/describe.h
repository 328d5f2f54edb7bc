// Saying in two lines what an entry of the directory list is.
#pragma once

#include <string_view>

namespace lintel {

// In a box, or with `inMarkedSequence` as lines of the report that is being written.
void DescribeFile(int index, bool inMarkedSequence);

// `ext` has its dot. Empty when there is no guess.
std::string_view GuessByExtension(std::string_view ext);

}  // namespace lintel
