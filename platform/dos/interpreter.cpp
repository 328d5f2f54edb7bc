#include "platform/dos/interpreter.h"

#include <algorithm>
#include <map>

#include "platform/base/names.h"
#include "platform/dos/command_words.h"
#include "platform/dos/host_paths.h"
#include "platform/dos/memory_blocks.h"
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
    while (!text.empty()) {
        const size_t end = std::min(text.find(separator), text.size());
        if (end > 0) pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return pieces;
}

// Ctrl-C and Ctrl-\ reach the shell as well as its command, which may take them for keys and go on. With this
// trap the shell ends only after the command, so that nothing is left behind on the terminal.
constexpr const char* OUTLAST_COMMAND = "trap 'trap - INT; kill -INT $$' INT QUIT; ";

std::string CurrentHostDirectory() { return HostPathOf(".").value_or(""); }

host::Child ShellChild(const std::string& script, const std::string& directory) {
    host::Child child{
        {"/bin/sh", "-c", "--", OUTLAST_COMMAND + script, "sh"}, directory, CurrentProcess().environment};
    // After "cd" through a link, this is what lets "cd .." lead back.
    child.environment["PWD"] = directory;
    return child;
}

// `script`, and then a report of the directory that it has ended in, unless it has ended the shell too.
// Under "command eval" a syntax error does not; the blank keeps the script from looking like an option.
std::string ReportingDirectory(const std::string& script) {
    const std::string reply = std::to_string(host::REPLY_DESCRIPTOR);
    return ShellScript("command eval " + SealedWord(' ' + script)) + ' ' + reply + ">&-; command pwd >&" +
           reply;
}

bool IsHostFile(const std::string& hostPath) {
    host::FileStatus status;
    return !Failed(host::GetStatus(hostPath, host::Links::Follow, status)) &&
           status.kind == host::FileKind::Regular;
}

// The host path of a file that is named the host's way or DOS's, in the host directory `here` or along PATH.
std::optional<std::string> FindFile(const std::string& name, const std::string& here) {
    if (here.empty()) return std::nullopt;
    const auto fromHere = [&](const std::string& path) {
        return path.starts_with('/') ? path : host::JoinPath(here, path);
    };
    Words places = {fromHere(name)};
    if (name.find('/') == std::string::npos) {
        // A batch file's "cd" does not move DOS's current directory.
        const bool dosAgrees = here == CurrentHostDirectory() || name.find(":\\") == 1;
        if (const auto hostPath = HostPathOf(name); hostPath && dosAgrees) places.push_back(*hostPath);
        Words directories = SearchPath();
        directories.insert(directories.begin(), here);
        for (const std::string& directory : directories) {
            for (const std::string& spelling : {name, LowerCase(name), UpperCase(name)}) {
                places.push_back(fromHere(host::JoinPath(directory, spelling)));
            }
        }
    }
    const auto found = std::ranges::find_if(places, IsHostFile);
    return found == places.end() ? std::nullopt : std::optional(*found);
}

std::optional<std::string> FindBatchFile(const Words& words, const std::string& here) {
    if (words.empty()) return std::nullopt;
    const std::string name = PlainText(words[0]);
    if (UpperCase(name).ends_with(".BAT")) return FindFile(name, here);
    if (name != words[0] || name.find_first_of("./") != std::string::npos) return std::nullopt;
    const auto found = FindFile(name + ".bat", here);
    // A MAKE.BAT or LS.BAT that happens to lie here must not take the place of the host's command.
    const bool hostHasIt =
        found && host::Succeeds(ShellChild(ShellScript("command -v " + SealedWord(name)), here));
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
        RunLine(command, 0, false);
        return result_;
    }

    IoResult RunOnHost(const std::string& script, host::Reply* reply = nullptr) {
        host::Child child = ShellChild(script, directory_);
        child.reply = reply;
        const host::ChildEnd end = pc::RunChild(child);
        if (end == host::ChildEnd::NotStarted) result_ = IoResult::PathNotFound;
        stopped_ = end != host::ChildEnd::Ended;
        return result_;
    }

private:
    // False when the batch file that holds the line is not to go on.
    bool RunLine(const std::string& line, int depth, bool sharesDirectory) {
        Words words = WordsOf(line);
        const bool isCall = !words.empty() && UpperCase(words[0]) == "CALL";
        if (isCall) words.erase(words.begin());
        if (words.empty()) return true;
        if (const auto batchFile = FindBatchFile(words, directory_)) {
            const std::string before = directory_;
            RunBatchFile(*batchFile, words, depth + 1);
            if (!sharesDirectory) directory_ = before;
            return isCall;
        }
        const std::string command =
            isCall ? line.substr(line.find_first_not_of(" \t") + std::size("CALL")) : line;
        if (UpperCase(command) == INTERPRETER_NAME) {
            RunOnHost("exec \"${SHELL:-/bin/sh}\"");
        } else if (sharesDirectory) {
            return RunAndFollow(ShellScript(command));
        } else {
            RunOnHost(ShellScript(command));
        }
        return true;
    }

    void RunBatchFile(const std::string& hostPath, const Words& words, int depth) {
        Words lines;
        result_ = depth > MAX_BATCH_DEPTH ? IoResult::TooManyOpenFiles : ReadBatchFile(hostPath, lines);
        stopped_ = Failed(result_);
        for (const std::string& line : lines) {
            const bool asTyped = line.starts_with(AS_TYPED);
            const std::string command = asTyped ? line.substr(1) : WithArguments(line, words);
            if (stopped_ || !RunLine(command, depth, !asTyped)) return;
        }
    }

    // False when there is no telling where the next line would have to run, as after "exit".
    bool RunAndFollow(const std::string& script) {
        host::Reply reply;
        RunOnHost(ReportingDirectory(script), &reply);
        const std::string report = reply.Text();
        if (!report.starts_with('/')) return false;
        directory_ = report.substr(0, report.size() - 1);
        return true;
    }

    std::string directory_ = CurrentHostDirectory();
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
    const auto hostPath = FindFile(program, CurrentHostDirectory());
    if (!hostPath) return IoResult::FileNotFound;
    return Interpreter().RunOnHost(ShellScript(SealedWord(*hostPath) + ' ' + tail));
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

bool IsBatchCommand(std::string_view command) {
    return FindBatchFile(WordsOf(command), CurrentHostDirectory()).has_value();
}

void AddBuiltInProgram(std::string_view path, BuiltInProgram program) {
    BuiltInPrograms[UpperCase(path)] = program;
}

void ResetInterpreter() { BuiltInPrograms.clear(); }

}  // namespace dos
