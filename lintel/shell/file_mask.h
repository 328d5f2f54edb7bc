// The box that asks which files the panel is to list.
#pragma once

namespace lintel {

void AskFileMask();

}  // namespace lintel
