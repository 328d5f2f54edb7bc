#include "platform/pc/printer.h"

#include "platform/host/host_files.h"

namespace pc {
namespace {

constexpr uint8_t PRINTER_IO_ERROR = 0x08;

std::string PrinterPath;

}  // namespace

dos::IoResult WritePrinter(std::string_view bytes) {
    // Opened anew each time, so that a printer that has come back is found again.
    host::OpenFile printer;
    const bool failed =
        Failed(printer.OpenToAppend(PrinterPath)) || Failed(printer.Write(bytes)) || Failed(printer.Close());
    return dos::Record(failed ? dos::IoResult::WriteFault : dos::IoResult::Ok);
}

uint8_t PrinterStatus(int port) {
    host::OpenFile printer;
    return port == 0 && !Failed(printer.OpenToAppend(PrinterPath)) ? PRINTER_READY : PRINTER_IO_ERROR;
}

void ConnectPrinter(std::string hostPath) { PrinterPath = std::move(hostPath); }

}  // namespace pc
