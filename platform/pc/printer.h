// LPT1: a host file or device that is appended to. One that cannot be written is a printer that is not ready.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/io_result.h"

namespace pc {

// The BIOS status of a printer that is selected and not busy.
constexpr uint8_t PRINTER_READY = 0x90;

// The result is also left pending, like that of a file call.
dos::IoResult WritePrinter(std::string_view bytes);
// Port 0 is LPT1, the only one there is.
uint8_t PrinterStatus(int port);

void ConnectPrinter(std::string hostPath);

}  // namespace pc
