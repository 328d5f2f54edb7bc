// The ten user hot keys, Alt-F1 to Alt-F10: each a path to go to, a command to run, or both.
#pragma once

#include <array>
#include <string>

namespace lintel {

constexpr int HOTKEY_COUNT = 10;
constexpr int HOTKEY_FIELD_WIDTH = 25;

// Indexed by the number of the key, from 1.
inline std::array<std::string, HOTKEY_COUNT + 1> HotkeyPaths, HotkeyCommands;
inline bool HotkeysChanged = false;

std::string HotkeyMenuLabel(int number, int width);
std::string HotkeyDescription(int number);

}  // namespace lintel
