#include "lintel/shell/commands/swap.h"

#include "lintel/shell/commands/swap_store.h"
#include "lintel/ui/text.h"
#include "platform/dos/heap.h"
#include "platform/dos/interpreter.h"
#include "platform/dos/memory_blocks.h"
#include "platform/dos/process.h"

namespace lintel {
namespace {

constexpr int EXIT_RELOAD_FAILED = 1;

[[noreturn]] void FailToReload() {
    constexpr int WIDTH = 51;
    const auto row = [](std::string_view text) {
        return '\xBA' + PadRight("        " + std::string(text), ' ', WIDTH) + "\xBA\r\n";
    };
    const std::string edge = RepeatChar('\xCD', WIDTH);
    dos::WriteStandardOutput("\r\n\r\n\xC9" + edge + "\xBB\r\n" +
                             row("SwapAndExec: The swapped program could") +
                             row("not be reloaded back into memory.") + row("Program execution terminated!") +
                             '\xC8' + edge + "\xBC\r\n\r\n");
    // The exit procedures are part of what is lost.
    dos::Terminate(EXIT_RELOAD_FAILED);
}

// The child runs with the system's interrupt handlers, not ours.
class SystemVectors {
public:
    SystemVectors() { dos::SwapVectors(); }
    SystemVectors(const SystemVectors&) = delete;
    SystemVectors& operator=(const SystemVectors&) = delete;
    ~SystemVectors() { dos::SwapVectors(); }
};

int SwapStub(const std::string& program, const std::string& tail, SwapStore& store, std::span<char> image) {
    if (!store.Save(image)) return SWAP_FAILED;
    const uint32_t blockSize = dos::ProgramBlockSize();
    dos::ResizeProgramBlock(dos::PREFIX_SIZE);
    const dos::IoResult result = dos::Exec(program, tail);
    if (!dos::ResizeProgramBlock(blockSize) || !store.Restore(image)) FailToReload();
    return static_cast<int>(result);
}

}  // namespace

int ExecShellCommand(const std::string& command) {
    return SwapAndExec(dos::GetEnv("COMSPEC"), "/c" + command);
}

int SwapAndExec(const std::string& program, const std::string& tail) {
    constexpr uint32_t IMAGE_START = pc::PROGRAM_START + dos::PREFIX_SIZE;
    SwapSize = dos::HeapTop() - IMAGE_START;
    const std::unique_ptr<SwapStore> store = MakeSwapStore(SwapSize);
    const SystemVectors vectors;
    return SwapStub(program, tail, *store, pc::MemoryAt(pc::FarPointer::FromLinear(IMAGE_START), SwapSize));
}

void InitSwapUnit() { SwapDirName = FIRST_SWAP_DIRECTORY; }

}  // namespace lintel
