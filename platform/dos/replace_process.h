// Starting another program in the place of the running one.
#pragma once

#include <string_view>

namespace dos {

// Looks in the current directory and then along the host's PATH; "NAME.EXE" is also a host program called
// name or name.exe. It gets no arguments and the same environment. Returns only when it cannot be started.
void ReplaceProcess(std::string_view fileName);

}  // namespace dos
