// The screen on which the paths and commands of the ten user hot keys are edited.
#pragma once

namespace lintel {

void EditHotKeys();

}  // namespace lintel
