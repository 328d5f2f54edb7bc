#include "lintel/ui/fatal_error.h"

#include "lintel/ui/messages.h"
#include "lintel/ui/options.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"
#include "lintel/ui/upcalls.h"
#include "lintel/ui/version.h"
#include "platform/dos/drives.h"
#include "platform/dos/process.h"
#include "platform/pc/keyboard.h"

namespace lintel {
namespace {

constexpr int EXIT_FATAL_ERROR = 255;

struct FatalText {
    int exitCode;
    std::string_view text;
};

constexpr std::string_view BAD_FORMAT = "File has bad format.";
constexpr std::string_view DISK_ERROR = "Disk error: may be bad disk or problem with disk drive.";
constexpr std::string_view NO_MEMORY = "Insufficient memory is available.";

constexpr FatalText FATAL_TEXTS[] = {
    {2, "File is missing."},
    {3, "Attempt was made to access nonexistent or illegally-named file path."},
    {4, "Too many files open at once; try upping FILES= line in CONFIG.SYS."},
    {100, BAD_FORMAT},
    {101, "Insufficient disk space for output file."},
    {106, BAD_FORMAT},
    {150, "Attempt to write to write-protected disk.  Remove the protect tab."},
    {152, DISK_ERROR},
    {154, DISK_ERROR},
    {156, DISK_ERROR},
    {157, DISK_ERROR},
    {158, DISK_ERROR},
    {159, "Printer out of paper."},
    {202, NO_MEMORY},
    {dos::EXIT_OUT_OF_MEMORY, NO_MEMORY},
    {dos::EXIT_CTRL_BREAK, "User termination with CTRL-BREAK."},
};

std::string_view TextOf(int exitCode) {
    for (const FatalText& entry : FATAL_TEXTS) {
        if (entry.exitCode == exitCode) return entry.text;
    }
    return "Unexpected error of unknown nature has occurred.";
}

}  // namespace

void ShowFatalError(int exitCode) {
    dos::ResetDisks();
    RestoreStartMode();
    pc::ClearScreen(ATTR_BRIGHT);
    pc::WriteTeletype("\r\n\r\n" + std::string(TextOf(exitCode)) +
                          "\r\n\r\n"
                          "If you write or call us to report this error, please tell us that you\r\n"
                          "encountered error # " +
                          IntToStr(exitCode) + " in Lintel" + VersionText() +
                          ".\r\n\r\n"
                          "It would help to tell something about what you were doing when the error\r\n"
                          "occurred, and what system configuration you have.\r\n\r\n"
                          "Press any key to continue...",
                      ATTR_BRIGHT);
    pc::ReadKey();
    dos::Halt(EXIT_FATAL_ERROR);
}

void FatalExitHandler() {
    if (ReturnToStartDir) Upcalls.returnToStartDir();
    if (dos::ExitCode() != 0) ShowFatalError(dos::ExitCode());
}

void InitDialogs() {
    dos::AddExitProcedure(FatalExitHandler);
    InitMessages();
}

}  // namespace lintel
