#include "lintel/shell/notices.h"

#include "lintel/ui/main_screen.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"
#include "lintel/ui/version.h"
#include "platform/dos/process.h"

namespace lintel {
namespace {

constexpr std::string_view SWITCH_LINES[] = {
    "/M runs in monochrome mode",
    "/C, /E, or /V runs in color mode",
    "/25, /43, /50 choose # of lines (EGA/VGA)",
    "/0 remains in current text mode.",
    "/S sets silent mode (Sound Off)",
    "/NOMOUSE disables mouse input",
    "/NOSB disables Sound Blaster support",
    "/NOSVGA disables SVGA video support",
    "/NOEMS disables use of EMS (expanded) memory",
    "/EDIT goes straight to text editor",
    "/Q skips the opening title & warranty",
    "/EXIT exits program after command line view or edit",
    "/VER shows version number",
    "/? displays this information",
};

// The words that start with a slash are shown in red.
void WriteSwitchLine(int row, int col, std::string_view line) {
    WriteAt(row, col, FgBlack + BgGray, line);
    for (int start = 0; start < Length(line); ++start) {
        if (line[start] != '/' || (start > 0 && line[start - 1] != ' ')) continue;
        RecolourRect(row, col + start, 1, static_cast<int>(line.find_first_of(", ", start)) - start,
                     FgRed + BgGray);
    }
}

}  // namespace

void PrintVersion() {
    const dos::IoResult result = dos::WriteStandardOutput(
        "\r\n"
        "Lintel" +
        VersionText() +
        "  (Rev 4)\r\n"
        "designed for use with 100% IBM compatibles\r\n"
        "with 640K memory and DOS 3.3 or later.\r\n");
    if (Failed(result)) dos::Halt(static_cast<int>(result));
}

void ShowSwitchScreen() {
    ClearRows(1, ScreenRows, FgGray + BgBlack);
    DrawBox(1, 5, 23, 70);
    WriteCentred(3, 10, 69, FgRed + BgGray, "Lintel" + VersionText());
    WriteCentred(4, 10, 69, FgBlack + BgGray, "A file and disk utility from Corvella Publishing");
    WriteCentred(5, 10, 69, FgBlack + BgGray, "LINTEL [switches] [file, directory or wildcard]");
    WriteCentred(7, 10, 69, FgBlue + BgGray, "Command switches:");
    int row = 8;
    for (const std::string_view line : SWITCH_LINES) WriteSwitchLine(row++, 10, line);
    PlaceCursor(24, 1);
}

void ShowExitScreen() {
    if (ScreenRows > 25 && VideoMode != StartVideoMode) {
        ClearRows(1, ScreenRows, FgGray + BgBlack);
        ScreenRows = 25;
    }
    const int middle = ScreenRows / 2;
    ClearRows(1, ScreenRows, FgLightBlue + BgBlue);
    DrawThickBox(middle - 6, 17, 15, 47);
    WriteCentred(middle - 3, 1, ScreenCols, FgYellow + BgBlue, "You have just left");
    WriteCentred(middle - 1, 1, ScreenCols, FgLightRed + BgBlue, "Lintel");
    WriteCentred(middle + 1, 1, ScreenCols, FgYellow + BgBlue, "from Corvella Publishing");
    WriteCentred(middle + 6, 1, ScreenCols, FgLightRed + BgBlue, "To run it again, type LINTEL");
    ClearBottomRows(FgGray + BgBlack);
    PlaceCursor(ScreenRows - 1, 1);
}

}  // namespace lintel
