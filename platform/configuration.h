// The layer's settings, taken from the environment. Everything works with none of them set.
#pragma once

#include <map>
#include <string>

#include "platform/dos/process.h"
#include "platform/pc/video.h"

namespace platform {

struct DisketteImage {
    std::string path;
    bool isDefault = false;  // made when it is first needed
};

// Host paths are absolute.
struct Configuration {
    std::map<char, DisketteImage> diskettes;
    std::map<char, std::string> hostDrives;
    std::string programHome;
    bool programHomeChosen = false;
    std::string printer;
    std::string cwdFile;
    pc::Adapter adapter = pc::Adapter::Vga;
};

// A bad value is a host::StartError that names the variable. Relative paths start from `directory`.
Configuration ReadConfiguration(const dos::Environment& environment, const std::string& directory);

}  // namespace platform
