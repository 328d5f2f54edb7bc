// The running program: its arguments and environment, its standard output, and how it ends.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/io_result.h"

namespace dos {

constexpr uint8_t CTRL_C_VECTOR = 0x23;

constexpr int EXIT_DIVIDE_ERROR = 200;
constexpr int EXIT_OUT_OF_MEMORY = 203;
constexpr int EXIT_CTRL_BREAK = 255;

struct Version {
    int major, minor;
};
constexpr Version DOS_VERSION{6, 22};

using Environment = std::map<std::string, std::string>;

struct Process {
    std::string programPath;  // the full DOS path of the program file
    std::vector<std::string> arguments;
    Environment environment;
};

const Process& CurrentProcess();
// Empty for a variable that is not set.
std::string GetEnv(const std::string& name);

IoResult WriteStandardOutput(std::string_view text);
void WriteStandardError(std::string_view text);

// Exit procedures run when the program ends for any reason, the one added last first.
void AddExitProcedure(void (*procedure)());
int ExitCode();

// Ends the program. The stack is unwound first, so that half-written files are given up. Inside an exit
// procedure it changes the exit code and goes on with the next one.
[[noreturn]] void Halt(int exitCode);
// The same without the exit procedures.
[[noreturn]] void Terminate(int exitCode);

// Exchanges the program's handlers for divide errors, Ctrl-Break, Ctrl-C and critical errors with those that
// it found at start.
void SwapVectors();

// Runs `body` and then the exit procedures; returns the exit code.
int RunProcess(Process process, const std::function<void()>& body);

}  // namespace dos
