/*
 * Takes the markers out of a line and turns them into attributes, text or position. The hit column
 * is moved along with each change in front of it, so that it stays on the same character.
 */
#include "lintel/viewers/text/help_markup.h"

#include <algorithm>

#include "lintel/ui/text.h"
#include "lintel/ui/user_hotkeys.h"
#include "lintel/ui/version.h"

namespace lintel {
namespace {

bool ReplaceMarker(TextLine& line, std::string_view marker, std::string_view replacement = "") {
    const int col = PosFrom(1, marker, line.text);
    if (col == 0) return false;
    line.text.replace(col - 1, marker.size(), replacement);
    // With "^P" taken out at column 3, a hit at column 8 moves to 6.
    if (line.hitCol > col) line.hitCol += Length(replacement) - Length(marker);
    return true;
}

}  // namespace

void ApplyHelpMarkup(TextLine& line, int width) {
    line.isPageBreak = ReplaceMarker(line, "^P");
    if (ReplaceMarker(line, "^I")) line.attr = FgWhite + BgCyan;
    if (ReplaceMarker(line, "^1")) line.attr = FgMagenta + BgGray;
    ReplaceMarker(line, "^V", VersionText());
    // Tested after the markers above are gone, so "^I^C" at the start of a line is centred too.
    const bool centred = line.text.starts_with("^C") && ReplaceMarker(line, "^C");

    // A description is the user's text, and an alias in it may look like a marker: it is put in last, from
    // right to left.
    const std::string marked = line.text;
    for (int at = Length(marked) - 2; at >= 0; --at) {
        const std::string_view marker = std::string_view(marked).substr(at, 2);
        if (marker[0] != '~' || !dos::IsDigit(marker[1]) || PosFrom(1, marker, marked) != at + 1) continue;
        ReplaceMarker(line, marker, HotkeyDescription(marker[1] == '0' ? HOTKEY_COUNT : marker[1] - '0'));
    }

    if (centred) {
        // Half the padding goes to the left, so this needs the length from before PadCentre: 60
        // characters in 80 columns move the hit by 10.
        if (line.hitCol > 0) line.hitCol += std::max(width - Length(line.text), 0) / 2;
        line.text = PadCentre(line.text, ' ', width);
    }
    if (line.hitCol > width) line.hitCol = 0;
}

}  // namespace lintel
