#include "platform/dos/command_words.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "platform/base/code_page.h"
#include "platform/base/names.h"
#include "platform/dos/host_paths.h"
#include "platform/host/host_files.h"

namespace dos {
namespace {

constexpr char SEAL_START = '\x02';
constexpr char SEAL_END = '\x03';
constexpr char HEX_FOLLOWS = '=';

constexpr std::string_view BLANKS = " \t";
constexpr std::string_view COMMAND_SEPARATORS = ";&|(`";
constexpr std::string_view OPTION_STARTS = "-+@";

// `command` with every character that the shell takes literally replaced by what makes it so: one of the two
// quotes, or a backslash.
std::string Outline(std::string_view command) {
    std::string outline(command);
    std::string awaited;  // the closing character of each quote and nested command that is open
    for (size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        const char next = i + 1 < command.size() ? command[i + 1] : '\0';
        const char closing = awaited.empty() ? '\0' : awaited.back();
        if (!awaited.empty() && c == closing) {
            awaited.pop_back();
        } else if (closing == '\'') {
            outline[i] = closing;
        } else if (c == '\\' && next != '\0' && next != SEAL_START) {
            outline[++i] = c;
        } else if (c == '$' && next == '(') {
            awaited += ')';
            ++i;
        } else if (closing == '"' && c != '`') {
            outline[i] = closing;
        } else if (IsOneOf(c, "'\"`(")) {
            awaited += c == '(' ? ')' : c;
        }
    }
    return outline;
}

std::string Unsealed(std::string_view inside) {
    std::string bytes;
    for (size_t i = 0; i < inside.size(); ++i) {
        auto byte = static_cast<uint8_t>(inside[i]);
        if (inside[i] == HEX_FOLLOWS && i + 2 < inside.size()) {
            std::from_chars(inside.data() + i + 1, inside.data() + i + 3, byte, 16);
            i += 2;
        }
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

// `command` in the host's bytes, with what `open` makes of the position and contents of each sealed word.
template <typename Open>
std::string ForHost(std::string_view command, Open open) {
    std::string text;
    for (size_t done = 0;;) {
        const size_t start = command.find(SEAL_START, done);
        const size_t end = command.find(SEAL_END, start);
        if (end == std::string_view::npos) return text + pc::ToUtf8(command.substr(done));
        text += pc::ToUtf8(command.substr(done, start - done));
        text += open(start, Unsealed(command.substr(start + 1, end - start - 1)));
        done = end + 1;
    }
}

// Whether the name at position `at` would be taken for an option, or for a command along PATH.
bool NeedsDirectory(std::string_view name, size_t at, std::string_view command, std::string_view outline) {
    if (name.empty() || name.starts_with('/')) return false;
    while (at > 0 && IsOneOf(command[at - 1], "'\"")) --at;
    const std::string_view before = outline.substr(0, at);
    const size_t last = before.find_last_not_of(BLANKS);
    if (last == std::string_view::npos || IsOneOf(before[last], COMMAND_SEPARATORS)) return true;
    return IsOneOf(before.back(), BLANKS) && IsOneOf(name[0], OPTION_STARTS);
}

std::string SingleQuoted(std::string_view bytes) {
    std::string quoted = "'";
    for (const char c : bytes) quoted += c == '\'' ? std::string_view("'\\''") : std::string_view(&c, 1);
    return quoted + '\'';
}

std::string ValueOf(const std::string& variable, char quoting) {
    const std::string value = "${" + variable + '}';
    return quoting == '"' ? value : quoting == '\'' ? "'\"" + value + "\"'" : '"' + value + '"';
}

// A backslash in front of a sealed word would undo the quote that is put round it. What such backslashes mean
// to the shell therefore goes inside the word.
std::string WithBackslashesSealed(std::string command) {
    const std::string outline = Outline(command);
    for (size_t at = 0; (at = command.rfind(std::string{'\\', SEAL_START})) != std::string::npos;) {
        const size_t first = command.find_last_not_of('\\', at) + 1;
        const size_t typed = at + 1 - first;
        const char quoting = outline[at + 1];
        const size_t meant = quoting == '\'' ? typed : quoting == '"' ? (typed + 1) / 2 : typed / 2;
        const std::string word = SealedWord(std::string(meant, '\\'));
        command.replace(first, typed + 1, word, 0, word.size() - 1);
    }
    return command;
}

}  // namespace

std::optional<std::string> HostWord(std::string_view path) {
    const auto hostPath = HostPathOf(path);
    if (!hostPath) return std::nullopt;
    return SealedWord(path.ends_with('\\') ? host::JoinPath(*hostPath, "") : *hostPath);
}

std::optional<std::string> HostNameWord(std::string_view path) {
    const auto hostPath = HostPathOf(path);
    return hostPath ? std::optional(SealedWord(host::LastName(*hostPath))) : std::nullopt;
}

std::string SealedWord(std::string_view hostBytes) {
    constexpr std::string_view HEX = "0123456789ABCDEF";
    std::string word(1, SEAL_START);
    for (const char c : hostBytes) {
        const auto byte = static_cast<uint8_t>(c);
        if (IsLetter(c) || IsDigit(c) || IsOneOf(c, "._-/")) {
            word += c;
        } else {
            word += {HEX_FOLLOWS, HEX[byte / 16], HEX[byte % 16]};
        }
    }
    return word + SEAL_END;
}

std::string PlainText(std::string_view command) {
    return ForHost(command, [](size_t, const std::string& name) { return name; });
}

// The names go into variables ahead of the command. Their values are not parsed wherever they are used, so
// even quoting that the outline misreads cannot make a command of a name.
std::string ShellScript(std::string_view line) {
    const std::string command = WithBackslashesSealed(std::string(line));
    const std::string outline = Outline(command);
    std::string assignments;
    const std::string body = ForHost(command, [&](size_t at, const std::string& name) {
        const std::string variable = "pc_name_" + std::to_string(at);
        const std::string directory = NeedsDirectory(name, at, command, outline) ? "./" : "";
        assignments += variable + '=' + SingleQuoted(directory + name) + "; ";
        return ValueOf(variable, outline[at]);
    });
    return assignments + body;
}

std::vector<std::string> WordsOf(std::string_view command) {
    const std::string outline = Outline(command);
    std::vector<std::string> words;
    for (size_t start = 0; (start = outline.find_first_not_of(BLANKS, start)) != std::string::npos;) {
        words.emplace_back(command.substr(start, outline.find_first_of(BLANKS, start) - start));
        start += words.back().size();
    }
    return words;
}

}  // namespace dos
