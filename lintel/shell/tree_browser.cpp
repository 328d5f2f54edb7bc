/*
 * Lets the user pick a directory from a full-screen tree of one drive and returns its path, or an
 * empty string when nothing is chosen. BrowseDirectoryTree asks for the drive, has ProvideTree
 * build or reuse the tree, and runs a TreeBrowser on it. The tree and TreeSelected are shared
 * state outside the class, so the selection can outlast one browse.
 */
#include "lintel/shell/tree_browser.h"

#include <algorithm>
#include <optional>

#include "lintel/shell/current_path.h"
#include "lintel/shell/directory_tree.h"
#include "lintel/ui/clock_display.h"
#include "lintel/ui/events.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/scoped_value.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"

namespace lintel {
namespace {

constexpr int FIRST_TREE_ROW = 2;
constexpr int ARROW_COLUMN = 2;
constexpr Attribute GREY_ON_BLUE = 0x17;

// The name in visible row k has command 100 + k, so 22 rows use 100 to 121. The scroll commands
// must stay outside that range.
constexpr Command FIRST_NAME_AREA = 100;
constexpr Command SCROLL_UP_AREA = FIRST_REPEATING_COMMAND + 1;
constexpr Command SCROLL_DOWN_AREA = FIRST_REPEATING_COMMAND + 2;

std::optional<char> AskDrive() {
    const int row = MessageRow(2);
    const KeyWord answer =
        AskChoice("Press letter of drive for which you want to show the tree.",
                  "~ ENTER ~ uses current drive, or ~ ESC ~ aborts.",
                  {{row, 19, 25, KEY_ENTER}, {row, 50, 54, KEY_ESC}}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    if (answer == KEY_ESC) return std::nullopt;
    return answer == KEY_ENTER ? CurrentPath[0] : CharOf(answer);
}

bool ProvideTree(char drive) {
    // A tree already built for this drive is used again without reading the disk.
    if (TreeEntryCount() > 0 && drive == TreeDrive) return true;
    WriteMessageLine("Building subdirectory tree...");
    // Cleared first, so that a flag found set after a failed build means Esc during this build,
    // which needs no error message.
    AbortFlag = false;
    if (BuildTree(drive)) return true;
    if (!AbortFlag) {
        ShowMessage(std::string("Unable to read the tree for drive ") + drive + '.',
                    "May be invalid drive letter or disk error.", MB_BEEP_OK);
    }
    // That Esc was for the tree, not for the command that asked for it.
    AbortFlag = false;
    FlushKeyboard();
    return false;
}

class TreeBrowser {
public:
    // True when a directory was chosen.
    bool Run() {
        DrawSurround();
        while (true) {
            // MoveSelection may step outside the list, and an earlier browse may have left any
            // index, so the range is enforced here. The tree must have at least one entry.
            TreeSelected = std::clamp(TreeSelected, 0, TreeEntryCount() - 1);
            // Scrolls just far enough to show the selection. With 22 rows, selection 30 moves top
            // 0 to 9, and selection 5 then moves it back to 5. As a result top_ + pageRows_ never
            // exceeds the entry count, which DrawTree's indexing needs.
            top_ = std::clamp(top_, TreeSelected - pageRows_ + 1, TreeSelected);
            DrawTree();
            DialogWait(HELP_TREE);
            TranslateKeyButtons(buttons_);
            if (KeyCode == KEY_ESC) return false;
            // Clicking the highlighted name chooses it, while a click on another name only selects
            // it. With top 9 and selection 12, that is command 103.
            if (KeyCode == KEY_ENTER || CommandCode == FIRST_NAME_AREA + TreeSelected - top_) return true;
            MoveSelection();
        }
    }

private:
    void DrawSurround() const {
        ClearRows(1, ScreenRows - 2, GREY_ON_BLUE);
        ClearBottomRows(BarText);
        WriteStatusRow(1, std::string("Subdirectory tree of drive ") + TreeDrive + ':');
        WriteKeyLine(ScreenRows - 1, "Press ~ENTER~ to select directory, or ~ESC~ to abort.");
        WriteKeyLine(ScreenRows,
                     "~Arrows~ move; ~PgUp~, ~PgDn~ page; ~Home~ goes to top; ~End~ goes to end.");
    }

    static void DrawArrow(int row, bool shown, char glyph, Command code) {
        // The blank erases an earlier arrow, since both arrow rows lie outside the rows that
        // DrawTree clears.
        PutChar(row, ARROW_COLUMN, FgGray + BgBlack, shown ? glyph : ' ');
        if (shown) AddHotArea(row, row, ARROW_COLUMN, ARROW_COLUMN, code);
    }

    void DrawTree() const {
        ClearRows(FIRST_TREE_ROW, ScreenRows - 3, FgGray + BgBlue);
        // Scrolling puts other names of other widths in the rows, so the areas are rebuilt at each
        // drawing.
        ClearHotAreas();
        AddKeyButtons(buttons_);
        DrawArrow(1, top_ > 0, GLYPH_UP_TRIANGLE, SCROLL_UP_AREA);
        DrawArrow(ScreenRows - 1, top_ + pageRows_ < TreeEntryCount(), GLYPH_DOWN_TRIANGLE, SCROLL_DOWN_AREA);
        for (int k = 0; k < pageRows_; ++k) {
            const int row = FIRST_TREE_ROW + k;
            const std::string& name = TreeEntries[top_ + k].name;
            const int col = Length(lines_[top_ + k]) + 1;
            WriteAt(row, 1, FgGray + BgBlue, lines_[top_ + k]);
            WriteAt(row, col, top_ + k == TreeSelected ? FgBlack + BgGray : FgGray + BgBlue, name);
            AddHotArea(row, row, col, col + Length(name) - 1, FIRST_NAME_AREA + k);
        }
    }

    void MoveSelection() const {
        switch (KeyCode) {
            case KEY_HOME: TreeSelected = 0; return;
            case KEY_END: TreeSelected = TreeEntryCount() - 1; return;
            case KEY_UP:
            case KEY_LEFT: --TreeSelected; return;
            case KEY_DOWN:
            case KEY_RIGHT: ++TreeSelected; return;
            case KEY_PGUP: TreeSelected -= pageRows_; return;
            case KEY_PGDN: TreeSelected += pageRows_; return;
        }
        // Selecting the entry just outside the page makes Run scroll by one line: with top 9 and
        // 22 rows, 31 is selected and the top becomes 10.
        if (CommandCode == SCROLL_UP_AREA) {
            TreeSelected = top_ - 1;
        } else if (CommandCode == SCROLL_DOWN_AREA) {
            TreeSelected = top_ + pageRows_;
        } else if (CommandCode >= FIRST_NAME_AREA && CommandCode < FIRST_NAME_AREA + pageRows_) {
            TreeSelected = top_ + CommandCode - FIRST_NAME_AREA;
        } else {
            Beep();
        }
    }

    const std::vector<std::string> lines_ = PrepareTreeLines();
    // A short tree limits the page to its own length, so DrawTree never reads past the last entry.
    const int pageRows_ = std::min(ScreenRows - 3, TreeEntryCount());
    // The columns match DrawSurround's texts centred in 80 columns, without the tildes. The first
    // has 49 characters and starts at 16, which puts ENTER at 22 to 26. Rewording a text means
    // recounting these.
    const std::vector<KeyButton> buttons_ = {
        {ScreenRows - 1, 22, 26, KEY_ENTER}, {ScreenRows - 1, 52, 54, KEY_ESC},
        {ScreenRows, 9, 14, KEY_DOWN},       {ScreenRows, 22, 25, KEY_PGUP},
        {ScreenRows, 28, 31, KEY_PGDN},      {ScreenRows, 39, 42, KEY_HOME},
        {ScreenRows, 57, 59, KEY_END},
    };
    int top_ = 0;
};

}  // namespace

std::string BrowseDirectoryTree() {
    const HotAreaScope areas;
    const ScopedValue help(HelpPage, HELP_TREE);
    ClockVisible = false;
    ClearRows(ScreenRows, 1);
    std::string path;
    if (const auto drive = AskDrive(); drive && ProvideTree(*drive)) {
        if (TreeBrowser().Run()) path = TreePathOf(TreeSelected);
        ClearRows(1, ScreenRows, FgGray + BgBlack);
    }
    // The key or click that ended the browse is used up here, so the caller does not act on it
    // again.
    KeyCode = NO_KEY;
    CommandCode = NO_COMMAND;
    return path;
}

}  // namespace lintel
