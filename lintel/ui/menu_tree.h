// What is in the menus.
#pragma once

#include <string>
#include <vector>

#include "lintel/ui/commands.h"
#include "lintel/ui/keys.h"

namespace lintel {

// In every text, the first '~' follows the hot letter.
struct MenuItem {
    std::string text;
    Command commandCode;
};

struct Menu {
    std::string text;
    int col;
    KeyWord activationKey;
    int itemCol;
    std::vector<MenuItem> children;
};

// The menus as the adapter, the options and the user hot keys now make them.
std::vector<Menu> MenuTree();

}  // namespace lintel
