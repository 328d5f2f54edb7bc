// Rectangles of the screen that yield a command code when clicked. They belong to the screen in front.
#pragma once

#include <span>
#include <vector>

#include "lintel/ui/commands.h"
#include "lintel/ui/keys.h"

namespace lintel {

struct HotArea {
    int row1, row2, col1, col2;
    Command code;
};
using HotAreas = std::vector<HotArea>;

// Where areas overlap, the one added first wins.
void AddHotArea(int row1, int row2, int col1, int col2, Command code);
// The "F1" of the menu bar, or all of its "F1 Help".
void AddHelpLabelArea();
void AddWholeHelpLabelArea();
void ClearHotAreas();

// A label on the screen that stands for a key.
struct KeyButton {
    int row, col1, col2;
    KeyWord key;
};
// The buttons take the codes from `firstCode` on, in order.
void AddKeyButtons(std::span<const KeyButton> buttons, Command firstCode = 1);
// When the last event was a click on one of them, its key goes into `KeyCode`.
void TranslateKeyButtons(std::span<const KeyButton> buttons, Command firstCode = 1);

HotAreas SaveHotAreas();
HotAreas CopyHotAreas();
void RestoreHotAreas(HotAreas saved);

// Sets the areas aside, or with `CopyHotAreas()` leaves them active, and brings them back at the end of the
// scope.
class HotAreaScope {
public:
    explicit HotAreaScope(HotAreas saved = SaveHotAreas()) : saved_(std::move(saved)) {}
    HotAreaScope(const HotAreaScope&) = delete;
    HotAreaScope& operator=(const HotAreaScope&) = delete;
    ~HotAreaScope() { RestoreHotAreas(std::move(saved_)); }

private:
    HotAreas saved_;
};

// The code under the pointer, or CMD_NO_AREA.
Command HotAreaAt();
// Deals with a press of the left button: one click on release, or one every 25 ms for a repeating code.
// False when the release was lost.
bool ClickHotArea();

}  // namespace lintel
