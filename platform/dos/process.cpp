#include "platform/dos/process.h"

#include <new>
#include <utility>

#include "platform/dos/interpreter.h"
#include "platform/pc/machine.h"
#include "platform/pc/vectors.h"

namespace dos {
namespace {

struct ProgramEnd {};

Process Current;
std::vector<void (*)()> ExitProcedures;
int CurrentExitCode = 0;

// Whichever handlers are not in the vector table at the moment.
std::map<uint8_t, pc::FarPointer> OtherVectors;

void InstallHandlers() {
    constexpr uint8_t DIVIDE_ERROR_VECTOR = 0x00;
    constexpr uint8_t CTRL_BREAK_VECTOR = 0x1B;
    constexpr uint8_t CRITICAL_ERROR_VECTOR = 0x24;
    const pc::FarPointer onBreak = pc::AddressOf([] { Halt(EXIT_CTRL_BREAK); });
    OtherVectors = {{DIVIDE_ERROR_VECTOR, pc::AddressOf([] { Halt(EXIT_DIVIDE_ERROR); })},
                    {CTRL_BREAK_VECTOR, onBreak},
                    {CTRL_C_VECTOR, onBreak},
                    {CRITICAL_ERROR_VECTOR, pc::AddressOf([] {})}};  // the call fails, without a prompt
    SwapVectors();
}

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

std::string GetEnv(const std::string& name) {
    const auto found = Current.environment.find(name);
    return found == Current.environment.end() ? "" : found->second;
}

IoResult WriteStandardOutput(std::string_view text) {
    return Record(pc::HostConsole().WriteOutput(text) ? IoResult::Ok : IoResult::DiskFull);
}

void WriteStandardError(std::string_view text) { pc::HostConsole().WriteError(text); }

void AddExitProcedure(void (*procedure)()) { ExitProcedures.push_back(procedure); }

int ExitCode() { return CurrentExitCode; }

void Halt(int exitCode) {
    CurrentExitCode = exitCode;
    throw ProgramEnd{};
}

void Terminate(int exitCode) {
    ExitProcedures.clear();
    Halt(exitCode);
}

void SwapVectors() {
    for (auto& [number, other] : OtherVectors) {
        pc::SetVector(number, std::exchange(other, pc::GetVector(number)));
    }
}

int RunProcess(Process process, const std::function<void()>& body) {
    Current = std::move(process);
    Current.environment.try_emplace("COMSPEC", INTERPRETER_NAME);
    ExitProcedures.clear();
    CurrentExitCode = 0;
    InstallHandlers();
    RunUntilHalt(body);
    while (!ExitProcedures.empty()) {
        const auto procedure = ExitProcedures.back();
        ExitProcedures.pop_back();
        RunUntilHalt(procedure);
    }
    return CurrentExitCode;
}

}  // namespace dos
