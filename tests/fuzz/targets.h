// Everything that reads outside bytes, each as a function that feeds it one input through the headless host.
// scripts/fuzz runs them under libFuzzer; the tests replay the inputs that once brought one down.
#pragma once

#include <span>
#include <string_view>

#include "tests/support/test_pc.h"

namespace tests {

struct FuzzTarget {
    std::string_view name;
    void (*feed)(TestPc& pc, std::string_view input);
};

std::span<const FuzzTarget> FuzzTargets();
// Empties the drives of `pc` first, so that no input depends on the one before.
void Feed(const FuzzTarget& target, TestPc& pc, std::string_view input);

}  // namespace tests
