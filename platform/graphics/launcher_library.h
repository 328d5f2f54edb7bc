// The launcher's graphics library: the adapter, video modes and palettes.
#pragma once

#include <cstdint>
#include <span>

#include "platform/pc/video.h"

namespace launcher_library {

// The text mode that was current before a graphics mode was set.
constexpr int PREVIOUS_MODE = -1;

struct VideoConfiguration {
    pc::Adapter adapter;
};

VideoConfiguration QueryVideoConfiguration();
// False when the adapter lacks the mode, or there is no terminal to show it on.
bool SetVideoMode(int mode);
// Makes a blank screen for what is written to standard error.
void ClearTextScreen();

// Each entry is 0xBBGGRR, with components of 0 to 63.
void LoadAllPaletteRegisters(std::span<const uint32_t> entries);
// 0 is green, red and brown, 2 is cyan, magenta and grey; 1 and 3 are the same two, bright.
void SelectCgaPalette(int number);

}  // namespace launcher_library
