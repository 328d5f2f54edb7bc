/*
 * Recognises a worksheet by its first record, then shows a window on it until a key comes that
 * does not move the window. Draw paints the frame first and then walks the records from the start
 * of the file, writing the cells that fall inside the window straight to the screen. Move changes
 * the top row and the left column, the only state that varies between two draws. The key travels
 * in the global KeyCode, which ViewSpreadsheet looks at once more after the loop.
 */
#include "lintel/viewers/tables/worksheet_viewer.h"

#include <algorithm>
#include <optional>

#include "lintel/ui/clock_display.h"
#include "lintel/ui/events.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/paged_output.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"
#include "lintel/viewers/record_reader.h"
#include "lintel/viewers/tables/worksheet_cells.h"

namespace lintel {
namespace {

constexpr int RECORD_HEADER_SIZE = 4;  // type and length
// The window is 5 * 15 = 75 characters wide, so this is enough for a label with its prefix.
constexpr int LONGEST_LABEL = 80;
enum RecordType { BEGINNING_OF_FILE = 0, END_OF_FILE = 1 };

// A product that is not viewable can still be described by its name. The names end in a space
// because "spreadsheet" follows them directly.
struct Product {
    uint16_t version;
    std::string_view name;
    bool viewable = true;
};
constexpr Product PRODUCTS[] = {
    {0x0404, "1-2-3 "},
    {0x0405, "Symphony "},
    {0x0406, "Lotus "},
    {0x0800, "Personal Calc "},
    {0x1001, "Quattro Pro Windows ", false},
    {0x5120, "Quattro "},
    {0x5121, "Quattro Pro ", false},
};

enum class Value { Integer, Double, Label };
// `valueAt` counts from the start of the data, behind the header. A format byte, a column word and
// a row word put it at 1 + 2 + 2 = 5; with a format word it is 6 at the least.
struct CellRecord {
    uint16_t type;
    Value value;
    int valueAt;
    bool hasFormatWord = false;  // these also count rows and columns from 1
};
constexpr CellRecord CELL_RECORDS[] = {
    {13, Value::Integer, 5},        {14, Value::Double, 5},          {15, Value::Label, 5},
    {16, Value::Double, 5},         {1005, Value::Integer, 6, true}, {1006, Value::Double, 12, true},
    {1007, Value::Label, 13, true}, {1008, Value::Double, 12, true},
};

constexpr int WINDOW_COLUMNS = 5;
constexpr int COLUMN_WIDTH = 15;
constexpr int FIRST_CELL_ROW = 3;
constexpr int FIRST_CELL_COLUMN = 5;
constexpr int LAST_TOP_ROW = 32767;
constexpr int LAST_LEFT_COLUMN = 27 * 26 - WINDOW_COLUMNS;  // the labels end at ZZ

// The title and the column labels take two rows, the progress line and the key line two more: 25
// screen rows leave 21.
int WindowRows() { return ScreenRows - 4; }

// Nothing unless the file begins like a worksheet and goes on with a record of another type.
std::optional<Product> ProductOf(const std::string& path) {
    RecordReader file(path);
    // Ten bytes are the whole first record, 4 + 2, and the header of the one after it.
    const dos::ByteReader start = file.ReadToBuffer(10);
    if (start.Size() < 10 || start.Word(0) != BEGINNING_OF_FILE || start.Word(2) != 2 ||
        start.Word(6) == BEGINNING_OF_FILE) {
        return std::nullopt;
    }
    // An unknown version still counts as a worksheet: it is viewable and has an empty name.
    const auto found = std::ranges::find(PRODUCTS, start.Word(4), &Product::version);
    return found == std::end(PRODUCTS) ? Product{} : *found;
}

// Column 0 gives " A", 25 gives " Z", 26 gives "AA" and 701 gives "ZZ".
std::string ColumnLabel(int column) {
    const char letters[] = {static_cast<char>(column < 26 ? ' ' : 'A' + column / 26 - 1),
                            static_cast<char>('A' + column % 26), '\0'};
    return PadCentre(letters, ' ', COLUMN_WIDTH);
}

// Empty for a record that is too short to hold its value.
std::string CellText(const CellRecord& kind, const dos::ByteReader& data, CellFormat format) {
    const int at = kind.valueAt;
    if (kind.value == Value::Label) return std::string(data.Bytes(at, LONGEST_LABEL));
    if (kind.value == Value::Integer) {
        // The word is signed: 0xFFFE stands for -2.
        return data.Holds(at, 2) ? FormatNumberCell(static_cast<int16_t>(data.Word(at)), format) : "";
    }
    return data.Holds(at, 8) ? FormatNumberCell(ConvertDoubleToReal(data.Quad(at)), format) : "";
}

void WriteProgress(const std::string& state) {
    ClearRows(ScreenRows - 1, 1, BarText);
    const char* hint = ViewingMarkedSequence ? "~ Space ~ for next file." : "~ Enter ~ to return.";
    WriteKeyLine(ScreenRows - 1, state + "spreadsheet.  Press " + hint);
}

bool InputWaiting() {
    int buttons = 0, x = 0, y = 0;
    GetMouseState(buttons, x, y);
    return buttons != 0 || KeyPressed();
}

// The button columns belong to the key hints that DrawWorksheetScreen writes into the last row, so
// the two have to be changed together.
KeyWord WaitForKey() {
    const int row = ScreenRows;
    const KeyButton buttons[] = {{row, 3, 4, KEY_LEFT},  {row, 5, 5, KEY_UP},     {row, 6, 6, KEY_DOWN},
                                 {row, 7, 8, KEY_RIGHT}, {row, 11, 16, KEY_PGUP}, {row, 19, 24, KEY_PGDN},
                                 {row, 49, 52, KEY_F6}};
    ClearHotAreas();
    AddKeyButtons(buttons);
    DialogWait(HELP_WORKSHEET);
    TranslateKeyButtons(buttons);
    return KeyCode;
}

class SheetWindow {
public:
    SheetWindow(std::string path, std::string_view product) : path_(std::move(path)), product_(product) {}

    // Gives up reading as soon as the user wants something else.
    void Draw() const {
        DrawWorksheetScreen();
        RecordReader file(path_);
        // A record is handled before input is looked at, so each draw gets through at least one.
        // What was drawn until then stays until the next draw clears it.
        while (HandleWorksheetRecord(file) && !InputWaiting()) {
        }
        if (!KeyPressed()) WriteProgress("Finished reading ");
    }

    // False for a key that is no move.
    bool Move(KeyWord key) {
        switch (key) {
            // A page is one row less than the window, so that one row stays in view: with 21 rows
            // the top moves by 20.
            case KEY_PGDN: sheetTopRow_ += WindowRows() - 1; break;
            case KEY_PGUP: sheetTopRow_ -= WindowRows() - 1; break;
            case KEY_DOWN: ++sheetTopRow_; break;
            case KEY_UP: --sheetTopRow_; break;
            case KEY_RIGHT: ++sheetLeftColumn_; break;
            case KEY_LEFT: --sheetLeftColumn_; break;
            case KEY_HOME: sheetTopRow_ = sheetLeftColumn_ = 0; break;
            default: return false;
        }
        // The moves above may overshoot, and are cut back here: a page up from row 5 gives -15 and
        // then 0.
        sheetTopRow_ = std::clamp(sheetTopRow_, 0, LAST_TOP_ROW);
        sheetLeftColumn_ = std::clamp(sheetLeftColumn_, 0, LAST_LEFT_COLUMN);
        return true;
    }

private:
    void DrawWorksheetScreen() const {
        ClearRows(1, ScreenRows, FgBlack + BgGray);
        WriteAt(1, 1, FgWhite + BgBlue, PadCentre(path_, ' ', ScreenCols));
        DrawCloseBox(1, 1, BgBlue);
        std::string labels = RepeatChar(' ', FIRST_CELL_COLUMN);
        for (int column = 0; column < WINDOW_COLUMNS; ++column)
            labels += ColumnLabel(sheetLeftColumn_ + column);
        WriteAt(2, 1, FgWhite + BgRed, labels);
        for (int row = 0; row < WindowRows(); ++row) {
            WriteAt(FIRST_CELL_ROW + row, 1, FgWhite + BgRed, RightAligned(sheetTopRow_ + row + 1, 3) + ' ');
        }
        ClearBottomRows(BarText);
        WriteProgress("Reading " + product_);
        const std::string arrows{GLYPH_LEFT_ARROW, GLYPH_UP_ARROW, GLYPH_DOWN_ARROW, GLYPH_RIGHT_ARROW};
        WriteKeyLine(
            ScreenRows,
            "~ " + arrows + " ~, ~ PgUp ~, ~ PgDn ~ change window position; ~ F6 ~ gives raw dump of file.");
    }

    // False at the end of the sheet.
    bool HandleWorksheetRecord(RecordReader& file) const {
        // ReadToBuffer only looks ahead; it is SkipBytes that moves on, once for the header and
        // once for the data.
        const dos::ByteReader header = file.ReadToBuffer(RECORD_HEADER_SIZE);
        if (header.Size() < RECORD_HEADER_SIZE || header.Word(0) == END_OF_FILE) return false;
        const auto kind = std::ranges::find(CELL_RECORDS, header.Word(0), &CellRecord::type);
        const int length = header.Word(2);
        file.SkipBytes(RECORD_HEADER_SIZE);
        if (kind != std::end(CELL_RECORDS)) DrawCell(*kind, file.ReadToBuffer(length));
        // Records of other types are passed over by their length as well. Even one of length 0 has
        // moved the reader on by its header, so the loop in Draw comes to an end.
        file.SkipBytes(length);
        return true;
    }

    // Cells appear in file order, so a later neighbour covers the tail of a long label. The text
    // is cut at the window's right edge: a cell in window column 3 has (5 - 3) * 15 = 30
    // characters. Protected cells are black, the others blue.
    void DrawCell(const CellRecord& kind, const dos::ByteReader& data) const {
        const bool wide = kind.hasFormatWord;
        // Both become positions in the window. Column word 7 with left column 5 gives 2, or 1
        // where columns count from 1.
        const int column = (wide ? data.Word(2) - 1 : data.Word(1)) - sheetLeftColumn_;
        const int row = (wide ? data.Word(4) - 1 : data.Word(3)) - sheetTopRow_;
        if (column < 0 || column >= WINDOW_COLUMNS || row < 0 || row >= WindowRows()) return;
        const CellFormat format = wide ? FormatFromWord(data.Word(0)) : data.Byte(0);
        // Numbers come with an alignment prefix too, so AlignLabel can treat them like labels.
        const std::string text = CellText(kind, data, format);
        if (text.empty()) return;
        // A long label runs over its neighbours.
        WriteAt(FIRST_CELL_ROW + row, FIRST_CELL_COLUMN + column * COLUMN_WIDTH,
                (format & PROTECTED_CELL ? FgBlack : FgBlue) + BgGray,
                Left(' ' + AlignLabel(text), (WINDOW_COLUMNS - column) * COLUMN_WIDTH));
    }

    std::string path_, product_;
    int sheetTopRow_ = 0;
    int sheetLeftColumn_ = 0;
};

}  // namespace

bool ViewSpreadsheet(const ListingContext& context) {
    const auto product = ProductOf(context.path);
    if (!product) return false;
    // This comes before the check for viewable, so that products which cannot be shown are
    // described too.
    if (context.describeOnly) {
        ShowDescription(context.nameExt + " is a " + std::string(product->name) + "spreadsheet");
        return true;
    }
    if (!product->viewable) return false;

    ClockVisible = false;
    SheetWindow window(context.path, product->name);
    do {
        window.Draw();
    } while (window.Move(WaitForKey()));
    // F6 gives the same answer as a file that is not recognised, which leaves the raw dump to the
    // caller.
    return KeyCode != KEY_F6;
}

}  // namespace lintel
