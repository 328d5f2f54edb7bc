// Drawing on the text screen. Rows and columns count from 1; whatever falls outside the screen is dropped.
#pragma once

#include <string_view>
#include <vector>

#include "lintel/ui/colours.h"
#include "lintel/ui/glyphs.h"
#include "platform/pc/video.h"

namespace lintel {

enum class Adapter { Monochrome = 0, Cga = 1, Mcga = 2, EgaOrVga = 4 };

inline int ScreenRows = 25;
constexpr int ScreenCols = pc::TEXT_COLUMNS;
inline Adapter AdapterClass = Adapter::EgaOrVga;

// The text mode found at start, and the one to run in.
inline pc::TextMode StartVideoMode = pc::MODE_COLOUR_TEXT;
inline pc::TextMode VideoMode = pc::MODE_COLOUR_TEXT;

struct FrameChars {
    char topLeft, top, topRight, left, fill, right, bottomLeft, bottom, bottomRight;
};
constexpr FrameChars SingleFrameChars{
    GLYPH_TOP_LEFT, GLYPH_HORIZONTAL,  GLYPH_TOP_RIGHT,  GLYPH_VERTICAL,    ' ',
    GLYPH_VERTICAL, GLYPH_BOTTOM_LEFT, GLYPH_HORIZONTAL, GLYPH_BOTTOM_RIGHT};

struct ScreenBlock {
    int width = 0;
    int height = 0;
    std::vector<pc::Cell> cells;
};

// A text that runs past the last column goes on in the next row.
void WriteAt(int row, int col, Attribute attr, std::string_view text);
void WriteCharsAt(int row, int col, std::string_view text);
void WriteCentred(int row, int leftCol, int rightCol, Attribute attr, std::string_view text);
void PutChar(int row, int col, Attribute attr, char character);
void FillRect(int row, int col, int height, int width, Attribute attr, char character = ' ');
void RecolourRect(int row, int col, int height, int width, Attribute attr);
void DrawFrame(int row, int col, int height, int width, Attribute fillAttr, Attribute frameAttr,
               const FrameChars& chars = SingleFrameChars);
// Blanks whole rows.
void ClearRows(int row, int count, Attribute attr = ATTR_NORMAL);

ScreenBlock SaveRect(int row, int col, int height, int width);
void RestoreRect(int row, int col, const ScreenBlock& block);

// Puts back a rectangle, by default the whole screen, at the end of the scope.
class SavedScreen {
public:
    SavedScreen() : SavedScreen(1, 1, ScreenRows, ScreenCols) {}
    SavedScreen(int row, int col, int height, int width)
        : row_(row), col_(col), block_(SaveRect(row, col, height, width)) {}
    SavedScreen(const SavedScreen&) = delete;
    SavedScreen& operator=(const SavedScreen&) = delete;
    ~SavedScreen() { Restore(); }

    void Restore() const { RestoreRect(row_, col_, block_); }

private:
    int row_, col_;
    ScreenBlock block_;
};

using pc::GetCursorShape;
using pc::SetCursorShape;
void HideCursor();
void PlaceCursor(int row, int col);

bool IsMcgaDisplay();
bool IsEgaOrBetter();
// Whether the adapter has the small font for 43 or 50 rows.
bool HasSmallFont();
// `mode` with the normal font.
constexpr pc::TextMode NormalFont(pc::TextMode mode) { return mode & ~pc::SMALL_FONT; }

void DetectVideo();
// Sets a text mode, which clears the screen and shows the cursor, and reads the geometry again.
void SwitchTextMode(pc::TextMode mode);
// Back to the mode found at start, if the program runs in another.
void RestoreStartMode();
void InitScreen();

}  // namespace lintel
