// The Find command: a walk over the whole drive that stops at each file matching a pattern.
#pragma once

namespace lintel {

// With `again` the last search goes on from its last hit.
void FindFile(bool again);
void ForgetSearch();

}  // namespace lintel
