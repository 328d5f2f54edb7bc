// Starting other programs, and the command interpreter. It runs batch files and the layer's own programs
// itself, and hands every other line to the host's shell, in the host directory behind the current one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/io_result.h"

namespace dos {

// The default value of COMSPEC. As a command, it is the user's shell.
constexpr const char* INTERPRETER_NAME = "COMMAND.COM";

// The lines of a batch file share their directory, and %1 to %9 in them are its arguments. A line that starts
// with this mark, which cannot be typed, does neither: it runs as it would at the prompt.
constexpr char AS_TYPED = '\x04';

// Needs free memory above the running program. Fails only when `program` could not be started.
IoResult Exec(const std::string& program, const std::string& tail);

// The host directories that PATH names.
std::vector<std::string> SearchPath();

// Whether the first word of `command` names a batch file, in the current directory or along PATH.
bool IsBatchCommand(std::string_view command);

// A program that runs on the PC itself, and so keeps the screen. Its arguments are the words of its command
// line as they stand: paths are DOS paths.
using BuiltInProgram = void (*)(const std::vector<std::string>& arguments);
// A command runs it by `path`, which is a full DOS path without the extension.
void AddBuiltInProgram(std::string_view path, BuiltInProgram program);

void ResetInterpreter();

}  // namespace dos
