// For the tests of the recognisers: files built byte by byte, and what Lintel makes of a file in C:\.
#pragma once

#include "lintel/ui/events.h"
#include "lintel/ui/paged_output.h"
#include "lintel/ui/text.h"
#include "lintel/viewers/contents.h"
#include "tests/support/bytes.h"
#include "tests/support/test_pc.h"

namespace tests {

// A text padded with NULs.
inline std::string Field(std::string_view text, int size) { return lintel::PadRight(text, '\0', size); }

class ContentsTest : public PcTest {
protected:
    bool View(const std::string& name, const std::string& script = "") {
        bool taken = false;
        pc.Call([&] { taken = lintel::ShowContents("C:\\" + name, false); }, script);
        return taken;
    }

    // The whole listing, by way of the printer.
    std::string Listing(const std::string& name) {
        pc.Write("home/lpt1.prn");
        View(name, "<F5> ");
        return PrintedLines();
    }

    // Both lines, with a '|' between them.
    std::string Description(const std::string& name) {
        pc.Write("home/lpt1.prn");
        pc.Call([&] {
            lintel::ViewingMarkedSequence = true;
            lintel::ShowContents("C:\\" + name, true);
        });
        std::string text = lintel::TrimTrailing(PrintedLines(), '\n');
        if (const size_t at = text.find("\n  "); at != std::string::npos) text.replace(at, 3, "|");
        return text.erase(0, 2);
    }

    // Runs a command of the host in C:\.
    std::string Tool(const std::string& command) {
        return Shell("cd '" + pc.Host("c").string() + "' && " + command);
    }

    // Views and describes the file cut off at every length, and with each of its bytes damaged.
    void Abuse(const std::string& name) {
        const std::string whole = pc.Read("C:\\" + name);
        bool finished = false;
        pc.Call([&] {
            const auto offer = [&](const std::string& contents) {
                pc.Write("C:\\" + name, contents);
                for (const bool describeOnly : {false, true}) {
                    if (pc.Console().ScriptFinished()) pc.Console().Add("<Esc>");
                    lintel::ShowContents("C:\\" + name, describeOnly);
                }
            };
            for (size_t at = 0; at < whole.size(); ++at) {
                offer(whole.substr(0, at));
                for (const char byte : {'\x00', '\xFF'}) offer(std::string(whole).replace(at, 1, 1, byte));
            }
            finished = true;
            // The last Esc may not have been needed.
            while (true) lintel::GetEvent();
        });
        EXPECT_TRUE(finished) << name;
    }

private:
    std::string PrintedLines() const {
        return lintel::RemoveChar(lintel::RemoveChar(pc.Printed(), '\r'), '\f');
    }
};

}  // namespace tests
