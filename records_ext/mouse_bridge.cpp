/*
 * Turns mouse events into keys in the keyboard's ring. M_SET_ON and M_HOT_ON each reset the driver
 * and install their own handler, so the one called last decides what a click does. The table of
 * hot spots is kept apart from both and lasts until M_HOT_SET or InitMouseBridge changes it.
 */
#include "records_ext/mouse_bridge.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/extensions.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/mouse.h"

namespace records_ext {
namespace {

using pc::Key;
using pc::KeyWordOf;

constexpr int HORIZONTAL_MICKEYS_PER_CELL = 3;
constexpr int VERTICAL_MICKEYS_PER_CELL = 6;
constexpr int ANY_PRESS = pc::LEFT_PRESSED | pc::RIGHT_PRESSED | pc::MIDDLE_PRESSED;

constexpr int HOT_COLUMNS = 80;
constexpr int HOT_ROWS = 25;

// The motion events still to come before an arrow key.
struct Countdowns {
    // These count events, not distance: an arrow comes with the 20th mainly horizontal event or
    // the 7th mainly vertical one.
    int horizontal = 20;
    int vertical = 7;
};

Countdowns EventsLeft;
std::array<uint8_t, HOT_COLUMNS * HOT_ROWS> HotSpots;

// A full ring drops the key.
void m_stuff_key(pc::KeyWord key) { pc::StoreKey(key, pc::ShiftState()); }

void CountMotion() {
    const auto [across, down] = pc::TakeMouseMotion();
    // A tie counts as horizontal. The direction of the key is that of the event that ends the
    // countdown; earlier ones only count.
    const bool horizontal = std::abs(across) >= std::abs(down);
    if (--(horizontal ? EventsLeft.horizontal : EventsLeft.vertical) > 0) return;
    // Both countdowns start again, so that a few stray vertical events during a long horizontal
    // move do not add up to an arrow.
    EventsLeft = {};
    if (horizontal) {
        m_stuff_key(KeyWordOf(across < 0 ? Key::Left : Key::Right));
    } else {
        m_stuff_key(KeyWordOf(down < 0 ? Key::Up : Key::Down));
    }
}

void KeystrokeHandler(int conditions) {
    // One call gives at most one key. With several buttons the left one wins, then the right, and
    // motion is counted only when there is no press.
    if (conditions & pc::LEFT_PRESSED) {
        m_stuff_key(KeyWordOf(Key::Enter));
    } else if (conditions & pc::RIGHT_PRESSED) {
        m_stuff_key(KeyWordOf(Key::Esc));
    } else if (conditions & pc::MIDDLE_PRESSED) {
        m_stuff_key(pc::FunctionKeyWord(1));
    } else {
        CountMotion();
    }
}

void HotSpotHandler(int) {
    const pc::MouseState mouse = pc::ReadMouse();
    const int column = mouse.x / pc::MOUSE_PIXELS_PER_CELL;
    const int row = mouse.y / pc::MOUSE_PIXELS_PER_CELL;
    // The table covers 25 rows, while the small font shows 43 or 50, so clicks further down are
    // ignored.
    if (column >= HOT_COLUMNS || row >= HOT_ROWS) return;
    // Column 5 of row 2, both from 0, is cell 2 * 80 + 5 = 165. The key word is the bare
    // character, with no scan code.
    if (const uint8_t character = HotSpots[row * HOT_COLUMNS + column]) m_stuff_key(character);
}

}  // namespace

void M_SET_ON() {
    const bool present = pc::ResetMouseDriver();
    if (present) {
        pc::SetMickeysPerCell({HORIZONTAL_MICKEYS_PER_CELL, VERTICAL_MICKEYS_PER_CELL});
        pc::SetMouseHandler(ANY_PRESS | pc::MOUSE_MOVED, KeystrokeHandler);
    }
    extensions::ReturnLogical(present);
}

void M_SET_OFF() {
    pc::ResetMouseDriver();
    extensions::ReturnLogical(true);
}

void M_HOT_ON() {
    const bool present = pc::ResetMouseDriver();
    if (present) {
        pc::ShowMousePointer();
        pc::SetMouseHandler(ANY_PRESS, HotSpotHandler);
    }
    extensions::ReturnLogical(present);
}

void M_HOT_OFF() {
    pc::HideMousePointer();
    M_SET_OFF();
}

void M_HOT_SET() {
    const int cells = static_cast<int>(HotSpots.size());
    const int first = extensions::IntegerParameter(1);
    // A first cell outside the table must be refused before the count is clamped, or the upper
    // limit could fall below 0.
    if (first < 0 || first >= cells) return;
    // From cell 1990 a count of 50 is cut to the 10 cells that are left, and a negative count sets
    // none.
    const int count = std::clamp(extensions::IntegerParameter(2), 0, cells - first);
    std::fill_n(HotSpots.begin() + first, count, static_cast<uint8_t>(extensions::IntegerParameter(3)));
}

void InitMouseBridge() {
    EventsLeft = {};
    HotSpots = {};
}

}  // namespace records_ext
