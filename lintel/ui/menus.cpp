/*
 * Draws the menu bar and runs its drop-down menus. BuildMenus has to fill MenuRoot first, since
 * drawing and hit tests both go through it. RunMenuBar finds the menu that the last event opens,
 * and RunDropDown then returns the next one to open, until that is null or a choice has left its
 * code in CommandCode. The menus are passed on as pointers into MenuRoot, so it must not be
 * rebuilt while one is open.
 */
#include "lintel/ui/menus.h"

#include <algorithm>

#include "lintel/ui/events.h"
#include "lintel/ui/menu_tree.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/text.h"

namespace lintel {
namespace {

constexpr int BAR_ROW = 1;
constexpr int FIRST_ITEM_ROW = 3;

std::vector<Menu> MenuRoot;

// PosFrom counts from 1 and the letter stands before the '~', hence the 2: in "F1 H~elp" the '~'
// is at 5 and the H at index 3. A text without a '~' has no valid index.
int HotLetterIndex(const std::string& text) { return PosFrom(1, "~", text) - 2; }

void WriteMenuText(int row, int col, std::string text, Attribute textAttr, Attribute letterAttr) {
    const int letter = HotLetterIndex(text);
    WriteAt(row, col, textAttr, text.erase(letter + 1, 1));
    RecolourRect(row, col + letter, 1, 1, letterAttr);
}

const Menu* MenuBarHit() {
    const bool pressedOnBar = MouseButtons & LEFT_BUTTON && MouseRow == BAR_ROW;
    for (const Menu& menu : MenuRoot) {
        if (KeyCode == menu.activationKey) return &menu;
        if (pressedOnBar && MouseCol >= menu.col && MouseCol < menu.col + Length(menu.text)) return &menu;
    }
    return nullptr;
}

// The menu must be an element of MenuRoot itself, not a copy, as its index comes from its address.
// Adding count keeps the sum from going negative: a step of -1 from the first of six gives 5.
const Menu* Neighbour(const Menu& menu, int step) {
    const auto count = std::ssize(MenuRoot);
    return &MenuRoot[(&menu - MenuRoot.data() + step + count) % count];
}

// The longest text with its '~', which leaves just the column for the right border.
int WidestItem(const Menu& menu) {
    int widest = 0;
    for (const MenuItem& item : menu.children) widest = std::max(widest, Length(item.text));
    return widest;
}

class DropDown {
public:
    // saved_ is declared after the sizes it needs and is filled before the body paints anything.
    // It takes in the bar row, because the name there is recoloured, and one row and column more
    // than the frame for the shadow.
    explicit DropDown(const Menu& menu)
        : menu_(menu),
          count_(static_cast<int>(menu.children.size())),
          left_(menu.itemCol - 1),
          right_(menu.itemCol + WidestItem(menu) - 1),
          saved_(BAR_ROW, left_, count_ + 4, right_ - left_ + 2) {
        RecolourRect(BAR_ROW, menu.col, 1, Length(menu.text) - 1, ATTR_REVERSE);
        RecolourRect(FIRST_ITEM_ROW, left_ + 1, count_ + 2, right_ - left_ + 1, ATTR_DIM);
        DrawFrame(FIRST_ITEM_ROW - 1, left_, count_ + 2, right_ - left_ + 1, MenuText, MenuFrame);
        for (int i = 0; i < count_; ++i) DrawItem(i, MenuText, MenuLetter);
    }

    // Returns the menu to open next: null when this one was closed or an item was chosen.
    const Menu* Run() {
        // With the button held, the cursor follows the pointer, and reaching another name on the
        // bar returns that menu. Letting go on an item chooses it: row 5 gives index 5 - 3 = 2.
        // Letting go on the bar keeps the menu open, so a plain click on a name is enough to open
        // it; anywhere else closes it.
        while (CommandCode == NO_COMMAND) {
            const bool wasDown = MouseButtons & LEFT_BUTTON;
            DrawItem(selected_, MenuCursor, MenuCursorLetter);
            WaitForChange();
            DrawItem(selected_, MenuText, MenuLetter);

            const bool isDown = MouseButtons & LEFT_BUTTON;
            if ((wasDown || isDown) && PointerOnItem()) selected_ = MouseRow - FIRST_ITEM_ROW;
            if (const Menu* hit = MenuBarHit(); hit && hit != &menu_) return hit;
            if (wasDown && !isDown && !ReleaseWasLost()) {
                if (PointerOnItem()) Choose(selected_);
                if (MouseRow != BAR_ROW) return nullptr;
            } else if (KeyCode == KEY_LEFT || KeyCode == KEY_RIGHT) {
                return Neighbour(menu_, KeyCode == KEY_LEFT ? -1 : 1);
            } else if (KeyCode == KEY_ESC) {
                // A right button still held would be taken for another Esc.
                if (MouseButtons & RIGHT_BUTTON) WaitButtonRelease();
                return nullptr;
            } else {
                HandleKey();
            }
        }
        return nullptr;
    }

private:
    // The whole row is recoloured first, so that the cursor bar is as wide as the menu even on a
    // short text.
    void DrawItem(int index, Attribute textAttr, Attribute letterAttr) const {
        const int row = FIRST_ITEM_ROW + index;
        RecolourRect(row, menu_.itemCol, 1, right_ - menu_.itemCol, textAttr);
        WriteMenuText(row, menu_.itemCol, menu_.children[index].text, textAttr, letterAttr);
    }

    bool PointerOnItem() const {
        return MouseRow >= FIRST_ITEM_ROW && MouseRow < FIRST_ITEM_ROW + count_ && MouseCol > left_ &&
               MouseCol < right_;
    }

    void Choose(int index) const { CommandCode = menu_.children[index].commandCode; }

    void HandleKey() {
        switch (KeyCode) {
            case KEY_UP: selected_ = (selected_ + count_ - 1) % count_; break;
            case KEY_DOWN: selected_ = (selected_ + 1) % count_; break;
            case KEY_HOME:
            case KEY_PGUP: selected_ = 0; break;
            case KEY_END:
            case KEY_PGDN: selected_ = count_ - 1; break;
            case KEY_ENTER: Choose(selected_); break;
            default:
                // The loop runs on after a match, so of two items with the same hot letter the
                // later one would be chosen.
                for (int i = 0; i < count_; ++i) {
                    const std::string& text = menu_.children[i].text;
                    if (UpperCase(text[HotLetterIndex(text)]) == UpperCase(CharOf(KeyCode))) Choose(i);
                }
        }
    }

    const Menu& menu_;
    const int count_, left_, right_;
    const SavedScreen saved_;
    int selected_ = 0;
};

const Menu* RunDropDown(const Menu& menu) {
    const Menu* next = DropDown(menu).Run();
    // The key that chose, moved or closed must not reach whoever reads KeyCode after the menus.
    KeyCode = NO_KEY;
    return next;
}

}  // namespace

void BuildMenus() { MenuRoot = MenuTree(); }

void RefreshMenuTexts() { BuildMenus(); }

void DrawMenuBarItems(Attribute textAttr, Attribute letterAttr) {
    for (const Menu& menu : MenuRoot) WriteMenuText(BAR_ROW, menu.col, menu.text, textAttr, letterAttr);
}

void RunMenuBar() {
    for (const Menu* menu = MenuBarHit(); menu && CommandCode == NO_COMMAND;) menu = RunDropDown(*menu);
}

}  // namespace lintel
