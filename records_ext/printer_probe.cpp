/*
 * Answers true only if the printer's status equals PRINTER_READY exactly, and asks printer 0 when
 * no parameter is given.
 */
#include "records_ext/printer_probe.h"

#include "platform/extensions.h"
#include "platform/pc/printer.h"

namespace records_ext {

void ISPRN() {
    const int port = extensions::ParameterCount() >= 1 ? extensions::IntegerParameter(1) : 0;
    extensions::ReturnLogical(pc::PrinterStatus(port) == pc::PRINTER_READY);
}

}  // namespace records_ext
