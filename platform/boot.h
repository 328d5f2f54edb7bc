// Starts the PC and runs one program on it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/heap.h"
#include "platform/dos/interpreter.h"
#include "platform/dos/process.h"
#include "platform/host/audio.h"
#include "platform/host/console.h"

namespace platform {

// A file that is delivered inside the program and installed in its directory.
struct DataFile {
    enum class Kind {
        Settings,  // installed once, then the user's
        Help,      // kept the same as the program's own
    };
    std::string_view name;
    std::string_view contents;
    Kind kind;
    dos::BuiltInProgram program = nullptr;  // what runs when a command names the file
};

struct Program {
    std::string name;
    std::function<void()> body;
    std::vector<DataFile> dataFiles;
    bool usesPrinter = false;  // needs saying only by a program without data files
};

struct Launch {
    std::vector<std::string> arguments;
    dos::Environment environment;
    std::string directory;  // on the host
    int64_t freeMemory = dos::DEFAULT_FREE_MEMORY;
};

// Both return the exit code.
int Run(const Program& program, const Launch& launch, host::Console& console, host::Clock& clock,
        host::Audio& audio);
int RunNative(const Program& program, int argc, char** argv);

}  // namespace platform
