// Lets the records program ask about the printer before it prints.
#pragma once

namespace records_ext {

// ISPRN([printer]): whether that printer is ready. The first, LPT1, is 0.
void ISPRN();

}  // namespace records_ext
