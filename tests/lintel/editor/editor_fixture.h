// What the editor's tests share: one file, C:\A.TXT, and a way to edit it.
#pragma once

#include "lintel/ui/text.h"
#include "tests/support/test_pc.h"

namespace tests {

class EditorFixture : public PcTest {
protected:
    static constexpr const char* FILE_NAME = "C:\\A.TXT";
    // The editor then holds 30 lines.
    static constexpr int LITTLE_MEMORY = 1200;

    // "a\nb" as a DOS file, in which the last line is ended too.
    static std::string Dos(std::string_view text) {
        std::string bytes;
        for (const char c : text) bytes += c == '\n' ? "\r\n" : std::string(1, c);
        return bytes + "\r\n";
    }

    static std::string NumberedLines(int count) {
        std::string text = "line 1";
        for (int i = 2; i <= count; ++i) text += "\nline " + std::to_string(i);
        return text;
    }

    template <typename... Steps>
    int Edit(std::string_view text, const Steps&... steps) {
        pc.Write(FILE_NAME, Dos(text));
        return Open(steps...);
    }

    template <typename... Steps>
    int Open(const Steps&... steps) {
        pc.launch.arguments = {FILE_NAME, "/EDIT", "/EXIT"};
        return pc.Run(steps...);
    }

    // The file after editing and saving.
    std::string Saved(std::string_view text, const std::string& script) {
        EXPECT_EQ(Edit(text, script, "<F10>y"), 0);
        return pc.Read(FILE_NAME);
    }

    struct Case {
        std::string before, script, after;
    };
    void Check(const std::vector<Case>& cases) {
        for (const Case& one : cases) EXPECT_EQ(Saved(one.before, one.script), Dos(one.after)) << one.script;
    }
};

}  // namespace tests
