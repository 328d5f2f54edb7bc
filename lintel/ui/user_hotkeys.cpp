/*
 * Builds the texts that show a user hot key: a padded menu label, and a description with its parts
 * named.
 */
#include "lintel/ui/user_hotkeys.h"

#include "lintel/ui/text.h"

namespace lintel {

std::string HotkeyMenuLabel(int number, int width) {
    const std::string& path = HotkeyPaths[number];
    // Path C:\DOS with command dir reads {C:\DOS} dir, and a command alone has no braces.
    const std::string label = (path.empty() ? "" : '{' + path + "} ") + HotkeyCommands[number];
    return PadRight(label.empty() ? "[Unused User Hotkey]" : label, ' ', width);
}

std::string HotkeyDescription(int number) {
    const std::string& path = HotkeyPaths[number];
    const std::string& command = HotkeyCommands[number];
    if (command.empty()) return path.empty() ? "<unused>" : "[PATH] " + path;
    return (path.empty() ? "" : "[PATH] " + path + "  ") + "[COMMAND] " + command;
}

}  // namespace lintel
