#include <fstream>
#include <sstream>

#include "tests/fuzz/targets.h"

namespace tests {
namespace {

// The sanitizers and the time limit are the judges here, with what each target itself expects.
TEST(FuzzTest, EveryTargetSurvivesItsKeptInputs) {
    for (const FuzzTarget& target : FuzzTargets()) {
        TestPc pc;
        Feed(target, pc, "");
        const std::filesystem::path folder = std::filesystem::path(FUZZ_CASES) / target.name;
        if (!exists(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path());
            std::ostringstream input;
            input << std::ifstream(entry.path(), std::ios::binary).rdbuf();
            Feed(target, pc, input.str());
        }
    }
}

}  // namespace
}  // namespace tests
