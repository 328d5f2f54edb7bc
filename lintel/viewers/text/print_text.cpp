/*
 * Prints a text through the paged output, with a LineReader of its own, so the viewer's place in
 * the same file is left alone. The reader gets its hex mode and rotation first, then PrintReport
 * runs the heading and the lines. Lines are printed until the next page break, the end of the text
 * or AbortFlag.
 */
#include "lintel/viewers/text/print_text.h"

#include "lintel/ui/events.h"
#include "lintel/ui/io_errors.h"
#include "lintel/ui/paged_output.h"
#include "lintel/ui/scoped_value.h"
#include "lintel/ui/text.h"
#include "lintel/viewers/text/text_window.h"

namespace lintel {
namespace {

constexpr int HELP_WIDTH = 64;
constexpr int HELP_INDENT = 8;

void PrintLine(const TextLine& line, int indent) {
    // The printed mark is one character, like the one on the screen, so a continued line keeps its
    // width.
    PagedWriteLn(RepeatChar(' ', indent).append(line.isContinuation ? ">" : "").append(line.Body()));
}

void PrintHeading(const std::string& title, int page) {
    PageLine = 0;
    PagedWriteLn();
    if (title.empty()) return;
    PagedWriteCentred(title);
    if (page != USER_FILE) PagedWriteCentred("from Corvella Publishing");
    PagedWriteLn();
}

void PrintLines(LineReader& reader, int page) {
    const int width = page == USER_FILE ? PrinterWidth : HELP_WIDTH;
    const int indent = page == USER_FILE ? 0 : HELP_INDENT;
    TextPosition position = reader.TextStart();
    // SkipPages has already read the line that opens the page. It is printed here, as the loop
    // below would take it for the end.
    if (const TextLine opening = SkipPages(reader, position, page, width); opening.isPageBreak) {
        PrintLine(opening, indent);
    }
    while (!reader.AtEnd(position) && !AbortFlag) {
        const TextLine line = reader.ReadLine(position, width);
        if (line.isPageBreak) return;
        PrintLine(line, indent);
    }
}

}  // namespace

void PrintTextFile(const std::string& path, const std::string& title, int page, int rotation) {
    LineReader reader;
    reader.Open(path, MarkupOf(page));
    if (Failed(CheckIoResult())) return ShowMessage("Disk error; unable to read file.", "", MB_OK);
    reader.SetHexMode(ViewerHexMode);
    reader.SetRotation(rotation);

    // Help may have been asked for in the middle of a report, which must go on as it was.
    const ScopedValue toScreen(PageToScreen);
    const ScopedValue reportTitle(PageTitle);
    const ScopedValue line(PageLine), column(PageColumn), number(PageNumber);
    PrintReport(title, [&] {
        PrintHeading(title, page);
        PrintLines(reader, page);
    });
}

}  // namespace lintel
