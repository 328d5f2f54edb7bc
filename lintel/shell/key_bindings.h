// What the keys and menu commands of the main screen do. A command with a shortcut is run through its key,
// so that key, menu and mouse share one implementation.
#pragma once

#include "lintel/ui/commands.h"
#include "lintel/ui/keys.h"

namespace lintel {

using Action = void (*)();

struct KeyBinding {
    KeyWord key;
    Action action;
};

// NO_KEY for a command without a shortcut.
KeyWord ShortcutOf(Command command);
// Both are null when nothing is bound.
Action ActionOfCommand(Command command);
Action ActionOfKey(KeyWord key);

}  // namespace lintel
