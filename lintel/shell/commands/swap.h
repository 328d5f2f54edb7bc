// Running another program with Lintel swapped out, to expanded memory or else to a hidden file on drive C:.
#pragma once

#include <cstdint>
#include <string>

namespace lintel {

constexpr int SWAP_FAILED = 1;

// The bytes of memory that the last swap saved.
inline uint32_t SwapSize = 0;

// Both give 0 when the program has run, else SWAP_FAILED or DOS's reason for not starting it. Neither touches
// the screen or waits. A file name goes into a command for the host as dos::HostWord makes it.
int ExecShellCommand(const std::string& command);
int SwapAndExec(const std::string& program, const std::string& tail);

void InitSwapUnit();

}  // namespace lintel
