// The format command: the choice of format and label, the progress box, and the report.
#pragma once

namespace lintel {

// True when the diskette was formatted. Bad sectors and failures are reported in any case.
bool FormatDiskette(char letter, bool reportSuccess);

}  // namespace lintel
