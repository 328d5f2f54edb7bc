/*
 * Draws the viewer's key rows with their clickable labels, and the help box. A row is one string
 * with '~' around each label; the same marks serve for drawing and for placing the buttons, so the
 * keys must be listed in the order of the labels. What is offered depends on the request and on
 * the global `ViewerHexMode`, so the rows must be drawn again when that mode changes.
 */
#include "lintel/viewers/text/viewer_legend.h"

#include "lintel/ui/events.h"
#include "lintel/ui/paged_output.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"

namespace lintel {
namespace {

// Governs both the F7 label and the Shift-F6 help line: neither is offered in hex or for Lintel's
// own texts.
bool IsEditable(const ViewerRequest& request) { return request.page == USER_FILE && !ViewerHexMode; }

// Each highlighted label of the line becomes a button for the next of `keys`.
void DrawKeyRow(int row, const std::string& text, std::initializer_list<KeyWord> keys,
                std::vector<KeyButton>& buttons) {
    WriteKeyLine(row, text);
    const int firstCol = (ScreenCols - VisibleLength(text)) / 2 + 1;
    int end = 0;
    for (const KeyWord key : keys) {
        const int start = PosFrom(end + 1, "~", text);
        // Keys without a label get no button. KEY_F7 is passed even when the row lacks its label,
        // and is dropped here.
        if (start == 0) return;
        end = PosFrom(start + 1, "~", text);
        const int col = firstCol + VisibleLength(Left(text, start));
        // Positions count from 1. In "~F1~" the marks are at 1 and 4, so the last column is col +
        // 4 - 1 - 2 = col + 1.
        buttons.push_back({row, col, col + end - start - 2, key});
    }
}

std::vector<std::string> HelpLines(const ViewerRequest& request) {
    const std::string kind = KindWord(request);
    std::vector<std::string> lines = {
        " Arrows move through file",
        " PgUp and PgDn  page through " + kind,
        " Enter pages down, or exits if last page",
        " F1 gives you this help screen",
        " F3 toggles fast paging mode.",
        " F5 prints out the " + kind + " being viewed",
        " Shift-F5 shells to DOS",
    };
    if (request.page == USER_FILE) lines.push_back(" F6 toggles text vs. hexadecimal mode");
    if (IsEditable(request)) lines.push_back(" Shift-F6 toggles display width");
    lines.push_back(" F8 searches for a text string");
    lines.push_back(" Shift-F8 repeats last search");
    lines.push_back(" F10 or ESC " + request.exitHint);
    if (request.tour) lines.push_back(" Space goes to next file");
    return lines;
}

}  // namespace

std::string KindWord(const ViewerRequest& request) { return request.page == USER_FILE ? "file" : "text"; }

std::vector<KeyButton> DrawViewerKeyRows(const ViewerRequest& request) {
    std::vector<KeyButton> buttons;
    ClearRows(ScreenRows - 2, 3, BarText);
    if (request.tour) {
        DrawKeyRow(ScreenRows - 2, "~ Space ~ goes to the next marked file.", {KEY_SPACE}, buttons);
    }

    std::string text = "~ F8 ~ Search for String  ~ Shift-F8 ~ Repeat Search  ";
    if (IsEditable(request)) text += "~ F7 ~ Edit File";
    DrawKeyRow(ScreenRows - 1, text, {KEY_F8, ShiftF(8), KEY_F7}, buttons);

    text = std::string("~F1~ Help  ~") + GLYPH_UP_ARROW + "~~" + GLYPH_DOWN_ARROW +
           "~ Scroll  ~PgUp~, ~PgDn~ Page  ~F5~ Print  ";
    // Both labels have the same length, so the centred row does not move when the mode changes.
    if (request.page == USER_FILE) text += ViewerHexMode ? "~F6~ View as Text  " : "~F6~ View as Hex   ";
    // Without an F6 label the next one comes from `exitKey`, so KEY_ESC has to move up one place.
    const KeyWord afterPrint = request.page == USER_FILE ? KEY_F6 : KEY_ESC;
    DrawKeyRow(ScreenRows, text + request.exitKey,
               {KEY_F1, KEY_UP, KEY_DOWN, KEY_PGUP, KEY_PGDN, KEY_F5, afterPrint, KEY_ESC}, buttons);
    return buttons;
}

void DrawRotationIndicator(int rotation) {
    const Attribute attr = FgLightCyan + BgBlack;
    WriteAt(ScreenRows - 2, 1, attr, '+' + RightAligned(rotation, 2));
    WriteAt(ScreenRows - 2, 78, attr, '-' + RightAligned((LETTER_COUNT - rotation) % LETTER_COUNT, 2));
}

void ShowViewerHelp(const ViewerRequest& request) {
    constexpr int HEIGHT = 18;
    constexpr int WIDTH = 45;
    const TextWindow& window = request.window;
    const int top = window.row + (window.height - (HEIGHT - 1)) / 2;
    const int left = window.col + (window.width - WIDTH) / 2;
    const auto writeHeading = [&](int row, std::string_view text) {
        WriteCentred(row, left, left + WIDTH - 1, FgRed + BgGray, text);
    };

    const SavedScreen saved;
    RecolourRect(ScreenRows - 1, 1, 2, ScreenCols, ATTR_DIM);
    DrawBox(top, left, HEIGHT, WIDTH);
    writeHeading(top + 1, "Available commands in " + KindWord(request) + " viewer:");
    int row = top + 3;
    // At most 13 lines, on rows top + 3 to top + 15, just above the footer at top + 16. One more
    // needs a larger HEIGHT.
    for (const std::string& line : HelpLines(request)) WriteAt(row++, left + 1, FgBlack + BgGray, line);
    writeHeading(top + HEIGHT - 2, "Press ENTER to return to viewer");
    GetEvent();
}

}  // namespace lintel
