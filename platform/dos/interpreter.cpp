#include "platform/dos/interpreter.h"

#include <algorithm>
#include <map>
#include <ranges>

#include "platform/dos/command_words.h"
#include "platform/dos/host_paths.h"
#include "platform/dos/memory_blocks.h"
#include "platform/dos/names.h"
#include "platform/dos/process.h"
#include "platform/host/host_files.h"
#include "platform/pc/machine.h"

namespace dos {
namespace {

using Words = std::vector<std::string>;

constexpr uint32_t INTERPRETER_SIZE = 64 * 1024;
constexpr int MAX_BATCH_DEPTH = 32;
constexpr size_t BATCH_BLOCK_SIZE = 16 * 1024;
constexpr char END_OF_TEXT = '\x1A';

std::map<std::string, BuiltInProgram> BuiltInPrograms;

// Without the empty pieces.
Words Split(std::string_view text, char separator) {
    Words pieces;
    for (const auto piece : std::views::split(text, separator)) {
        if (!piece.empty()) pieces.emplace_back(piece.begin(), piece.end());
    }
    return pieces;
}

host::Child ShellChild(const std::string& script) {
    return {
        {"/bin/sh", "-c", "--", script, "sh"}, HostPathOf(".").value_or(""), CurrentProcess().environment};
}

bool IsHostFile(const std::string& hostPath) {
    host::FileStatus status;
    return !Failed(host::GetStatus(hostPath, host::Links::Follow, status)) &&
           status.kind == host::FileKind::Regular;
}

// The host path of a file that is named the host's way or DOS's, in the current directory or along PATH.
std::optional<std::string> FindFile(const std::string& name) {
    const auto here = HostPathOf(".");
    if (!here) return std::nullopt;
    const auto fromHere = [&](const std::string& path) {
        return path.starts_with('/') ? path : host::JoinPath(*here, path);
    };
    Words places = {fromHere(name)};
    if (name.find('/') == std::string::npos) {
        if (const auto hostPath = HostPathOf(name)) places.push_back(*hostPath);
        for (const std::string& directory : SearchPath()) {
            for (const std::string& spelling : {name, LowerCase(name), UpperCase(name)}) {
                places.push_back(fromHere(host::JoinPath(directory, spelling)));
            }
        }
    }
    const auto found = std::ranges::find_if(places, IsHostFile);
    return found == places.end() ? std::nullopt : std::optional(*found);
}

std::optional<std::string> FindBatchFile(const Words& words) {
    if (words.empty()) return std::nullopt;
    const std::string name = PlainText(words[0]);
    if (UpperCase(name).ends_with(".BAT")) return FindFile(name);
    if (name != words[0] || name.find_first_of("./") != std::string::npos) return std::nullopt;
    const auto found = FindFile(name + ".bat");
    // A MAKE.BAT or LS.BAT that happens to lie here must not take the place of the host's command.
    const bool hostHasIt = found && host::Succeeds(ShellChild(ShellScript("command -v " + SealedWord(name))));
    return hostHasIt ? std::nullopt : found;
}

IoResult ReadBatchFile(const std::string& hostPath, Words& lines) {
    host::OpenFile file;
    std::string text;
    std::string block(BATCH_BLOCK_SIZE, '\0');
    IoResult result = file.OpenToRead(hostPath);
    for (size_t count = block.size(); !Failed(result) && count == block.size();) {
        result = file.ReadAt(static_cast<int64_t>(text.size()), block, count);
        text.append(block, 0, count);
    }
    std::erase(text, '\r');
    lines = Split(text.substr(0, text.find(END_OF_TEXT)), '\n');
    return result;
}

// %1 to %9 are the words after the batch file's name.
std::string WithArguments(std::string_view line, const Words& words) {
    std::string filled;
    for (size_t i = 0; i < line.size(); ++i) {
        const bool isArgument =
            line[i] == '%' && i + 1 < line.size() && line[i + 1] >= '1' && line[i + 1] <= '9';
        if (!isArgument) {
            filled += line[i];
        } else if (const size_t number = line[++i] - '0'; number < words.size()) {
            filled += words[number];
        }
    }
    return filled;
}

class Interpreter {
public:
    IoResult Run(const std::string& command) {
        RunLine(command, 0);
        return result_;
    }

    IoResult RunOnHost(const host::Child& child) {
        const host::ChildEnd end = pc::RunChild(child);
        if (end == host::ChildEnd::NotStarted) result_ = IoResult::PathNotFound;
        stopped_ = end != host::ChildEnd::Ended;
        return result_;
    }

private:
    // False when the batch file that holds the line is not to go on.
    bool RunLine(const std::string& line, int depth) {
        Words words = WordsOf(line);
        const bool isCall = !words.empty() && UpperCase(words[0]) == "CALL";
        if (isCall) words.erase(words.begin());
        if (words.empty()) return true;
        if (const auto batchFile = FindBatchFile(words)) {
            RunBatchFile(*batchFile, words, depth + 1);
            return isCall && !stopped_;
        }
        RunCommand(isCall ? line.substr(line.find_first_not_of(" \t") + std::size("CALL")) : line);
        return !stopped_;
    }

    void RunBatchFile(const std::string& hostPath, const Words& words, int depth) {
        Words lines;
        result_ = depth > MAX_BATCH_DEPTH ? IoResult::TooManyOpenFiles : ReadBatchFile(hostPath, lines);
        stopped_ = Failed(result_);
        for (const std::string& line : lines) {
            if (stopped_ || !RunLine(WithArguments(line, words), depth)) return;
        }
    }

    void RunCommand(const std::string& command) {
        RunOnHost(ShellChild(UpperCase(command) == INTERPRETER_NAME ? "exec \"${SHELL:-/bin/sh}\""
                                                                    : ShellScript(command)));
    }

    IoResult result_ = IoResult::Ok;
    bool stopped_ = false;
};

// Whatever COMSPEC names: a host's shell could not run it, and would take its DOS paths for shell syntax.
bool RunIfBuiltIn(const std::string& command) {
    const Words words = Split(command, ' ');
    const auto builtIn = words.empty() ? BuiltInPrograms.end() : BuiltInPrograms.find(UpperCase(words[0]));
    if (builtIn == BuiltInPrograms.end()) return false;
    builtIn->second({words.begin() + 1, words.end()});
    return true;
}

IoResult Start(const std::string& program, const std::string& tail) {
    const std::string command = UpperCase(tail).starts_with("/C") ? tail.substr(2) : INTERPRETER_NAME;
    if (RunIfBuiltIn(command)) return IoResult::Ok;
    if (UpperCase(program) == INTERPRETER_NAME) return Interpreter().Run(command);
    const auto hostPath = FindFile(program);
    if (!hostPath) return IoResult::FileNotFound;
    return Interpreter().RunOnHost(ShellChild(ShellScript(SealedWord(*hostPath) + ' ' + tail)));
}

}  // namespace

IoResult Exec(const std::string& program, const std::string& tail) {
    const pc::FarPointer block = AllocateBlock(INTERPRETER_SIZE);
    if (block.IsNull()) return IoResult::NotEnoughMemory;
    const IoResult result = Start(program, tail);
    FreeBlock(block);
    return result;
}

std::vector<std::string> SearchPath() { return Split(GetEnv("PATH"), ':'); }

bool IsBatchCommand(std::string_view command) { return FindBatchFile(WordsOf(command)).has_value(); }

void AddBuiltInProgram(std::string_view path, BuiltInProgram program) {
    BuiltInPrograms[UpperCase(path)] = program;
}

void ResetInterpreter() { BuiltInPrograms.clear(); }

}  // namespace dos
