// A PC for one test: scratch drives, and programs run on the headless host.
//
// A path is either a DOS path on C: or D:, which stands for the same path in lower case on the host,
// or a host path below the scratch folder, such as "c/Long Name.txt" or "home/lintel.dat".
// The language of scripts is described in platform/host/headless.h.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/boot.h"
#include "platform/host/headless.h"
#include "platform/host/headless_audio.h"
#include "platform/host/host_files.h"
#include "platform/pc/video.h"

namespace host {

void PrintTo(const Screen& screen, std::ostream* out);
// All rows, in UTF-8.
std::string ScreenText(const Screen& screen);

}  // namespace host

namespace tests {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// For one screen, and for all the screens of a run. Texts are in UTF-8.
::testing::Matcher<const host::Screen&> Shows(const std::string& text);
::testing::Matcher<const std::vector<host::Screen>&> Showed(const std::string& text);

class TestPc {
public:
    // What the run's exit code is when the program was still waiting for input at the end of the script.
    static constexpr int STILL_RUNNING = -1;

    TestPc();
    ~TestPc();

    // How the next run starts. The clock always starts at 07/04/1994 13:05:09.
    platform::Launch launch;
    int terminalRows = 25;
    host::HeadlessAudio audio;
    bool mayEndEarly = false;

    std::filesystem::path Host(std::string_view path) const;
    // Makes the directories on the way.
    void Write(std::string_view path, std::string_view contents = "") const;
    void MakeDirectory(std::string_view path) const;
    void Link(std::string_view path, const std::string& target) const;
    void SetTime(std::string_view path, const dos::DateTime& time) const;
    std::string Read(std::string_view path) const;
    bool Exists(std::string_view path) const;
    // The host names in a directory, sorted.
    std::vector<std::string> Names(std::string_view path) const;
    std::string Printed() const { return Read("home/lpt1.prn"); }

    // Makes a kind of host call fail for the paths that contain `part`, until the next such order.
    void Fail(host::FileCall call, const std::string& part, dos::IoResult result = dos::IoResult::WriteFault);
    void StopFailing() { host::InjectFileFaults(nullptr); }

    // Each step is a script, or a function to call when the program waits at that point. The result is the
    // exit code. A program that ends before its script does fails the test, unless `mayEndEarly` is set.

    // Lintel as the user starts it.
    template <typename... Steps>
    int Run(const Steps&... steps) {
        return RunProgram(Lintel(), steps...);
    }
    // `body` in place of Lintel's main procedure, with every module started.
    template <typename... Steps>
    int Call(const std::function<void()>& body, const Steps&... steps) {
        return RunProgram(Lintel(body), steps...);
    }
    template <typename... Steps>
    int RunProgram(const platform::Program& program, const Steps&... steps) {
        NewHost();
        (host_->Add(steps), ...);
        return Play(program);
    }

    // Of the last run, or of the present one so far.
    const std::vector<host::Screen>& Screens() const { return host_->screens; }
    const host::Screen& Screen() const { return host_->screens.back(); }
    // A row of the last screen, from column `col`, without the blanks at its end.
    std::string Row(int row, int col = 1, int width = pc::TEXT_COLUMNS) const;
    int Attribute(int row, int col) const { return Screen().At(row, col).attribute; }
    int Beeps() const { return host_->bells; }
    host::HeadlessHost& Console() { return *host_; }

private:
    static platform::Program Lintel(const std::function<void()>& body = nullptr);
    void NewHost();
    int Play(const platform::Program& program);

    std::filesystem::path root_;
    std::unique_ptr<host::HeadlessHost> host_;
};

class PcTest : public ::testing::Test {
protected:
    TestPc pc;
};

// Permissions mean nothing to root, so within this scope a test run by root acts as "nobody", who is
// given all that lies in the scratch folder.
class AsOrdinaryUser {
public:
    explicit AsOrdinaryUser(const TestPc& pc);
    ~AsOrdinaryUser();

private:
    bool wasRoot_;
};

// Runs a command of the host's shell and returns its output. The test fails if the command does.
std::string Shell(const std::string& command);

}  // namespace tests
