// The setting of the file command tests: the panel starts in C:\WORK, with the cursor on "..".
#pragma once

#include "tests/support/test_pc.h"

namespace tests {

class WorkDirectoryTest : public PcTest {
protected:
    WorkDirectoryTest() {
        pc.MakeDirectory("C:\\WORK");
        pc.launch.directory = pc.Host("c/work");
    }

    // Runs a command of the host's shell in the scratch folder.
    std::string Sh(const std::string& command) const {
        return Shell("cd '" + pc.Host("").native() + "' && " + command);
    }
};

}  // namespace tests
