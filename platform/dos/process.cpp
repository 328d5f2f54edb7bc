#include "platform/dos/process.h"

#include <new>

#include "platform/pc/machine.h"

namespace dos {
namespace {

struct ProgramEnd {};

Process Current;
std::vector<void (*)()> ExitProcedures;
int CurrentExitCode = 0;

void RunUntilHalt(const std::function<void()>& step) {
    try {
        step();
    } catch (const ProgramEnd&) {
    } catch (const std::bad_alloc&) {
        CurrentExitCode = EXIT_OUT_OF_MEMORY;
    }
}

}  // namespace

const Process& CurrentProcess() { return Current; }

IoResult WriteStandardOutput(std::string_view text) {
    return Record(pc::HostConsole().WriteOutput(text) ? IoResult::Ok : IoResult::DiskFull);
}

void AddExitProcedure(void (*procedure)()) { ExitProcedures.push_back(procedure); }

int ExitCode() { return CurrentExitCode; }

void Halt(int exitCode) {
    CurrentExitCode = exitCode;
    throw ProgramEnd{};
}

int RunProcess(Process process, const std::function<void()>& body) {
    Current = std::move(process);
    ExitProcedures.clear();
    CurrentExitCode = 0;
    RunUntilHalt(body);
    while (!ExitProcedures.empty()) {
        const auto procedure = ExitProcedures.back();
        ExitProcedures.pop_back();
        RunUntilHalt(procedure);
    }
    return CurrentExitCode;
}

}  // namespace dos
