/*
 * Builds the strings of escape sequences and characters that bring a terminal from what it shows
 * to a given screen. Update compares the new screen with shown_, the copy of the last one sent,
 * and emits just the cells that differ; pictures go through UpdatePicture instead. AppendCell
 * writes each cell and keeps attribute_ equal to the terminal's current colours, so they are sent
 * only when they change. Code that resets the colours must therefore reset attribute_ as well.
 * Nothing is written here: the caller has to send each string, or shown_ no longer matches the
 * terminal.
 */
#include "platform/host/terminal_painter.h"

#include <algorithm>

#include "platform/base/code_page.h"
#include "platform/host/terminal_graphics.h"

namespace host {
namespace {

constexpr std::string_view RESET_COLOURS = "\x1B[0m";
constexpr std::string_view CLEAR_SCREEN = "\x1B[2J";
constexpr std::string_view HIDE_CURSOR = "\x1B[?25l";
constexpr std::string_view SHOW_BLOCK_CURSOR = "\x1B[1 q\x1B[?25h";
constexpr std::string_view SHOW_UNDERLINE_CURSOR = "\x1B[3 q\x1B[?25h";

constexpr uint8_t BLINK = 0x80;
constexpr uint8_t BRIGHT = 0x08;
constexpr uint8_t GREY_ON_GREY = 0x77;
constexpr uint8_t BLACK_ON_GREY = 0x70;

constexpr std::string_view VGA_COLOURS[] = {
    "0;0;0",     "0;0;170",     "0;170;0",    "0;170;170",   "170;0;0",   "170;0;170",
    "170;85;0",  "170;170;170", "85;85;85",   "85;85;255",   "85;255;85", "85;255;255",
    "255;85;85", "255;85;255",  "255;255;85", "255;255;255",
};
// ANSI counts red, green, blue where the PC counts blue, green, red.
constexpr std::string_view ANSI_DIGITS = "04261537";

void AppendMove(std::string& out, int row, int col) {
    out += "\x1B[" + std::to_string(row) + ';' + std::to_string(col) + 'H';
}

// The leading 0 clears the blink of the cell before. Without true colour, 0x1E splits into
// foreground 14 and background 1 and gives "0;93;44": bright, digit 3 for 6, and digit 4 for 1.
void AppendColours(std::string& out, uint8_t attribute, bool trueColour) {
    // The monochrome set yields grey on grey, which a monochrome adapter does not hide either.
    if (attribute == GREY_ON_GREY) attribute = BLACK_ON_GREY;
    const int foreground = attribute & 0x0F;
    const int background = attribute >> 4 & 0x07;
    out += attribute & BLINK ? "\x1B[0;5;" : "\x1B[0;";
    if (trueColour) {
        out.append("38;2;").append(VGA_COLOURS[foreground]).append(";48;2;").append(VGA_COLOURS[background]);
    } else {
        out += {foreground & BRIGHT ? '9' : '3', ANSI_DIGITS[foreground & ~BRIGHT], ';', '4',
                ANSI_DIGITS[background]};
    }
    out += 'm';
}

// The foreground does not matter, as a space shows none of it; a background or blink makes the
// cell count as used.
bool IsBlank(Cell cell) { return cell.character == ' ' && cell.attribute >> 4 == 0; }

}  // namespace

std::string TerminalPainter::Update(const Screen& screen, TerminalSize size, const TerminalReplies& replies) {
    if (screen.picture) return UpdatePicture(screen, size, replies);
    std::string out;
    // After a picture, or with another number of rows, the old cells are no basis for comparison.
    const bool afresh = shown_.picture || shown_.cells.size() != screen.cells.size();
    if (afresh) {
        out.append(RESET_COLOURS).append(CLEAR_SCREEN);
        attribute_.reset();
    }
    for (int row = 1; row <= std::min(screen.Rows(), size.rows); ++row) {
        bool inPlace = false;
        for (int col = 1; col <= std::min(TEXT_COLUMNS, size.cols); ++col) {
            const bool changed = afresh || screen.At(row, col) != shown_.At(row, col);
            // Writing a cell moves the cursor on to the next, so a run of changed cells needs one
            // move at its start. Each row begins anew.
            if (changed && !inPlace) AppendMove(out, row, col);
            if (changed) AppendCell(out, screen.At(row, col));
            inPlace = changed;
        }
    }

    const bool drew = !out.empty();
    const bool reshaped = afresh || screen.cursor != shown_.cursor;
    const bool moved = screen.cursorRow != shown_.cursorRow || screen.cursorCol != shown_.cursorCol;
    if (screen.cursor == Cursor::Hidden) {
        // Hidden before anything is drawn, so the cursor is not seen running over the cells.
        if (reshaped) out.insert(0, HIDE_CURSOR);
    } else {
        // Drawing leaves the cursor behind the last cell written, so it must be put back even if
        // the program did not move it.
        if (drew || reshaped || moved) AppendMove(out, screen.cursorRow, screen.cursorCol);
        if (reshaped) out += screen.cursor == Cursor::Block ? SHOW_BLOCK_CURSOR : SHOW_UNDERLINE_CURSOR;
    }
    shown_ = screen;
    return out;
}

std::string TerminalPainter::UpdateLastRow(const Screen& screen) {
    if (screen.cells == shown_.cells) return "";
    shown_ = screen;
    // Forgetting the attribute makes the first cell send its colours in full.
    attribute_.reset();
    std::string out = std::string(HIDE_CURSOR) + '\r';
    for (int col = 1; col <= TEXT_COLUMNS; ++col) AppendCell(out, screen.At(screen.Rows(), col));
    return out;
}

std::string TerminalPainter::Transcript(const Screen& screen, TerminalSize size,
                                        const TerminalReplies& replies) {
    if (screen.picture) return PictureOutput(*screen.picture, size, replies, trueColour_) + "\r\n";
    const auto usedWidth = [&](int row) {
        // Blank cells at the end are left out; a width of 0 marks an empty row.
        int width = TEXT_COLUMNS;
        while (width > 0 && IsBlank(screen.At(row, width))) --width;
        return width;
    };
    int lastRow = screen.Rows();
    while (lastRow > 0 && usedWidth(lastRow) == 0) --lastRow;

    std::string out;
    for (int row = 1; row <= lastRow; ++row) {
        // Each line ends with a colour reset, so the next must set its colours again.
        attribute_.reset();
        for (int col = 1, width = usedWidth(row); col <= width; ++col) AppendCell(out, screen.At(row, col));
        out.append(RESET_COLOURS).append("\r\n");
    }
    return out;
}

std::string TerminalPainter::UpdatePicture(const Screen& screen, TerminalSize size,
                                           const TerminalReplies& replies) {
    const Picture& picture = *screen.picture;
    std::string out;
    if (shown_.picture == screen.picture) return out;
    // A picture of the same size covers the old one, so the screen is cleared only for the first
    // picture or a new size.
    if (!shown_.picture || shown_.picture->width != picture.width ||
        shown_.picture->height != picture.height) {
        out.append(HIDE_CURSOR).append(RESET_COLOURS).append(CLEAR_SCREEN);
    }
    AppendMove(out, 1, 1);
    // With a picture in shown_, the next text screen is drawn afresh.
    shown_ = screen;
    return out + PictureOutput(picture, size, replies, trueColour_);
}

void TerminalPainter::AppendCell(std::string& out, Cell cell) {
    if (attribute_ != cell.attribute) AppendColours(out, cell.attribute, trueColour_);
    attribute_ = cell.attribute;
    pc::AppendGlyph(out, cell.character);
}

}  // namespace host
