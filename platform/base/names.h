// DOS file names and paths as text: 8.3 rules, wildcards and splitting. Nothing here touches a disk.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// Only the letters a to z have a case.
constexpr char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr bool IsLetter(char c) { return UpperCase(c) >= 'A' && UpperCase(c) <= 'Z'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// Whether `name` is a valid 8.3 name, in either case.
bool IsShortName(std::string_view name);

bool HasWildcards(std::string_view name);
// Name and extension are matched apart; '*' stands for the rest of its part, '?' for one character or none.
bool MatchesPattern(std::string_view name, std::string_view pattern);

struct PathParts {
    std::string directory;  // with its drive and trailing backslash
    std::string name;
    std::string extension;  // with its dot

    std::string FileName() const { return name + extension; }
};
PathParts SplitPath(std::string_view path);
// The extension of a host name, with its dot: it follows the last dot, and a name that begins with its only
// dot has none. Empty for a name without one.
std::string_view HostExtension(std::string_view name);

constexpr bool HasDrive(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }
std::string WithBackslash(std::string_view path);
// A root keeps its backslash.
std::string WithoutBackslash(std::string_view path);

}  // namespace dos
