// libFuzzer's way into the target that $FUZZ_TARGET names.
#include <algorithm>
#include <cstdlib>

#include "tests/fuzz/targets.h"

namespace {

const tests::FuzzTarget& ChosenTarget() {
    const char* name = std::getenv("FUZZ_TARGET");
    const auto found = std::ranges::find(tests::FuzzTargets(), name ? name : "", &tests::FuzzTarget::name);
    if (found == tests::FuzzTargets().end()) throw std::invalid_argument("FUZZ_TARGET names no target");
    return *found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A failed expectation counts as a crash.
    GTEST_FLAG_SET(throw_on_failure, true);
    static const tests::FuzzTarget& target = ChosenTarget();
    static tests::TestPc pc;
    tests::Feed(target, pc, {reinterpret_cast<const char*>(data), size});
    return 0;
}
