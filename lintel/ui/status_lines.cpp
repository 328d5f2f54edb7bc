/*
 * Writes centred lines whose '~' marks switch a second colour on and off. VisibleText strips the
 * marks, the plain result is written in one go, and a pass over the marked text then recolours the
 * stretches between them. Outside text has to go through Verbatim before marks are added, as the
 * two kinds of '~' cannot be told apart afterwards.
 */
#include "lintel/ui/status_lines.h"

#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"

namespace lintel {
namespace {

constexpr char TOGGLE = '~';
// Takes the place of a '~' that is to be shown, until VisibleText turns it back.
constexpr char LITERAL_TILDE = '\x01';

}  // namespace

std::string Verbatim(std::string_view text) { return ReplaceChar(std::string(text), TOGGLE, LITERAL_TILDE); }

std::string Highlighted(std::string_view text) { return TOGGLE + Verbatim(text) + TOGGLE; }

std::string VisibleText(std::string_view text) {
    std::string visible;
    visible.reserve(text.size());
    for (const char c : text) {
        if (c != TOGGLE) visible += c == LITERAL_TILDE ? TOGGLE : c;
    }
    return visible;
}

int VisibleLength(std::string_view text) { return Length(VisibleText(text)); }

void WriteHighlightedLine(int row, std::string_view text, Attribute normalAttr, Attribute highlightAttr) {
    const std::string whole = VisibleText(text);
    const std::string_view visible = std::string_view(whole).substr(0, ScreenCols);
    int col = (ScreenCols - Length(visible)) / 2 + 1;
    WriteAt(row, col, normalAttr, visible);
    // Each highlighted stretch is recoloured at once.
    bool highlight = false;
    int from = col;
    // For "~F1~ Help" on 80 columns the text starts at column 37, and the second '~' recolours
    // columns 37 and 38.
    for (const char c : text) {
        if (c != TOGGLE) {
            ++col;
            continue;
        }
        if (highlight) RecolourRect(row, from, 1, col - from, highlightAttr);
        highlight = !highlight;
        from = col;
    }
    // A highlight left open runs to the end of the text.
    if (highlight) RecolourRect(row, from, 1, col - from, highlightAttr);
}

void WriteKeyLine(int row, std::string_view text) { WriteHighlightedLine(row, text, BarText, KeyText); }

void WriteStatusRow(int row, std::string_view text) {
    ClearRows(row, 1, BarText);
    WriteHighlightedLine(row, text, BarText, BarLetter);
}

void WriteStatusLine(std::string_view text) { WriteStatusRow(ScreenRows, text); }

void WriteMessageLine(std::string_view text) { WriteStatusRow(ScreenRows - 1, text); }

void ClearBottomRows(Attribute attr) { ClearRows(ScreenRows - 1, 2, attr); }

}  // namespace lintel
