#include "lintel/ui/hot_areas.h"

#include <utility>

#include "lintel/ui/events.h"
#include "platform/dos/heap.h"
#include "platform/pc/machine.h"

namespace lintel {
namespace {

constexpr int MEMORY_FOR_AN_AREA = 259;
constexpr std::chrono::milliseconds REPEAT_INTERVAL{25};

HotAreas HotAreaList;

}  // namespace

void AddHotArea(int row1, int row2, int col1, int col2, Command code) {
    if (dos::MaxAvail() >= MEMORY_FOR_AN_AREA) HotAreaList.push_back({row1, row2, col1, col2, code});
}

void AddHelpLabelArea() { AddHotArea(1, 1, 73, 74, CMD_HELP_LABEL); }

void AddWholeHelpLabelArea() { AddHotArea(1, 1, 73, 79, CMD_HELP_LABEL); }

void ClearHotAreas() { HotAreaList.clear(); }

void AddKeyButtons(std::span<const KeyButton> buttons, Command firstCode) {
    for (const KeyButton& button : buttons) {
        AddHotArea(button.row, button.row, button.col1, button.col2, firstCode++);
    }
}

void TranslateKeyButtons(std::span<const KeyButton> buttons, Command firstCode) {
    const int index = CommandCode - firstCode;
    if (index >= 0 && index < std::ssize(buttons)) KeyCode = buttons[index].key;
}

HotAreas SaveHotAreas() { return std::exchange(HotAreaList, {}); }

HotAreas CopyHotAreas() { return HotAreaList; }

void RestoreHotAreas(HotAreas saved) { HotAreaList = std::move(saved); }

Command HotAreaAt() {
    for (const HotArea& area : HotAreaList) {
        if (MouseRow >= area.row1 && MouseRow <= area.row2 && MouseCol >= area.col1 &&
            MouseCol <= area.col2) {
            return area.code;
        }
    }
    return CMD_NO_AREA;
}

bool ClickHotArea() {
    const Command code = HotAreaAt();
    if (code >= FIRST_REPEATING_COMMAND || Dragging) {
        pc::Delay(REPEAT_INTERVAL);
    } else {
        WaitButtonRelease();
        if (ReleaseWasLost()) return false;
    }
    KeyCode = NO_KEY;
    if (code == CMD_DRAG_START) Dragging = true;
    CommandCode = Dragging && code != CMD_DRAG_START ? CMD_DRAGGING : code;
    return true;
}

}  // namespace lintel
