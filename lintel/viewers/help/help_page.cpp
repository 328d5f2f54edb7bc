/*
 * Draws one page of the help file and waits for a key. The reader starts at the top of the text
 * and skips to the page wanted, then lines are written until the page, the text or the window
 * ends. F5 prints and waits again, while any other key goes back to the caller.
 */
#include "lintel/viewers/help/help_page.h"

#include "lintel/ui/events.h"
#include "lintel/ui/io_errors.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/scoped_value.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"
#include "lintel/viewers/text/print_text.h"
#include "lintel/viewers/text_viewer.h"

namespace lintel {
namespace {

constexpr int FIRST_DISTANT_PAGE = 6;

// False when the user gave up, or the file could not be read.
bool FindPage(LineReader& reader, TextPosition& position, int page, int width) {
    // Optional, so that the box goes up only for pages 6 and above, yet stays until the search is
    // over. It is gone before the page is drawn.
    std::optional<WorkingBox> box;
    if (page >= FIRST_DISTANT_PAGE) box.emplace("Finding help screen.", "Please wait...");
    SkipPages(reader, position, page, width);
    return !AbortRequested();
}

bool DrawPage(const TextWindow& window, LineReader& reader, int page) {
    // The two columns are the blanks written on either side of each line.
    const int width = window.width - 2;
    TextPosition position = reader.TextStart();
    if (!FindPage(reader, position, page, width)) return false;
    for (int row = window.FirstTextRow(); row <= window.LastRow() && !reader.AtEnd(position); ++row) {
        const TextLine line = reader.ReadLine(position, width);
        if (line.isPageBreak) break;
        WriteAt(row, window.col, line.attr, ' ' + Left(line.text, width) + ' ');
    }
    return true;
}

}  // namespace

void ShowHelpPage(const TextWindow& window, const std::string& path, const std::string& title,
                  HelpPageNumber page, std::initializer_list<KeyButton> buttons) {
    const ScopedValue busy(ViewerBusy, true);
    // A stop asked for earlier would make `FindPage` give up at once, so the flag starts out false
    // here.
    const ScopedValue abort(AbortFlag, false);
    LineReader reader;
    reader.Open(path, Markup::Help);
    if (Failed(CheckIoResult())) return ShowMessage("Disk error; unable to read help file.", "", MB_OK);

    window.Draw(title);
    // If the page cannot be drawn, the caller finds no key here and does not act on an old one.
    KeyCode = NO_KEY;
    if (!DrawPage(window, reader, page)) return;
    const HotAreaScope areas;
    AddKeyButtons(buttons);
    while (true) {
        GetEvent();
        TranslateKeyButtons(buttons);
        if (KeyCode != KEY_F5) return;
        PrintTextFile(path, title, page);
    }
}

}  // namespace lintel
