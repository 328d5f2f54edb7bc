#include "lintel/ui/io_errors.h"

#include <string_view>

#include "platform/dos/drives.h"

namespace lintel {
namespace {

struct ErrorText {
    int code;
    std::string_view text;
};

constexpr ErrorText ERROR_TEXTS[] = {
    {1, "Invalid function number."},
    {2, "File not found."},
    {3, "Path not found."},
    {4, "Too many open files."},
    {5, "File access denied."},
    {6, "Invalid file handle."},
    {12, "Invalid file access code."},
    {15, "Invalid drive number."},
    {16, "Cannot remove current directory."},
    {17, "Cannot rename across drives."},
    {100, "Disk read error."},
    {101, "Disk full."},
    {102, "File not assigned."},
    {103, "File not open."},
    {104, "File not open for input."},
    {105, "File not open for output."},
    {106, "Invalid numeric format."},
    {150, "Disk is write-protected."},
    {151, "Unknown unit."},
    {152, "Drive not ready."},
    {153, "Unknown command."},
    {154, "CRC error in data."},
    {155, "Bad drive request."},
    {156, "Disk seek error."},
    {157, "Unknown media type."},
    {158, "Sector not found."},
    {159, "Printer out of paper."},
    {160, "Device write fault."},
    {161, "Device read fault."},
    {162, "Hardware failure."},
    {170, "File size limit exceeded."},
    {171, "Saving failed and left the file damaged."},
    {200, "Division by zero."},
    {201, "Range check error."},
    {202, "Stack overflow error."},
    {203, "Heap overflow error."},
    {204, "Invalid pointer operation."},
    {205, "Floating point overflow."},
    {206, "Floating point underflow."},
    {207, "Invalid floating point operation."},
    {208, "Overlay manager not installed."},
    {209, "Overlay file read error."},
};

}  // namespace

std::string_view IoResultText(IoResult result) {
    if (!Failed(result)) return "";
    for (const ErrorText& error : ERROR_TEXTS) {
        if (error.code == static_cast<int>(result)) return error.text;
    }
    return "Unknown Error.";
}

IoResult CheckIoResult() {
    LastIoResult = dos::TakeIoResult();
    if (Failed(LastIoResult)) dos::ResetDisks();
    return LastIoResult;
}

std::string IoErrorText() { return IoErrorMessage = IoResultText(CheckIoResult()); }

}  // namespace lintel
