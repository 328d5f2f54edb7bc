/*
 * Tests, matches and splits DOS names purely as text. Two ways of finding the extension exist side
 * by side: the 8.3 test and the wildcard match cut at the first dot, while SplitPath and
 * HostExtension cut at the last.
 */
#include "platform/base/names.h"

#include <algorithm>

namespace dos {
namespace {

constexpr size_t MAX_STEM = 8;
constexpr size_t MAX_EXTENSION = 3;

bool IsNameCharacter(char c) { return IsLetter(c) || IsDigit(c) || IsOneOf(c, "!#$%&'()-@^_`{}~"); }

bool IsNamePart(std::string_view part, size_t maxLength) {
    return !part.empty() && part.size() <= maxLength && std::ranges::all_of(part, IsNameCharacter);
}

std::string_view Stem(std::string_view name) { return name.substr(0, name.find('.')); }

std::string_view Extension(std::string_view name) {
    // The minimum keeps the start inside a name without a dot, where substr would otherwise throw.
    return name.substr(std::min(Stem(name).size() + 1, name.size()));
}

bool PartMatches(std::string_view part, std::string_view pattern) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '*') return true;
        if (pattern[i] != '?' && (i >= part.size() || UpperCase(pattern[i]) != part[i])) return false;
    }
    return part.size() <= pattern.size();
}

}  // namespace

std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = UpperCase(c);
    return result;
}

std::string LowerCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = LowerCase(c);
    return result;
}

bool IsShortName(std::string_view name) {
    const std::string_view stem = Stem(name);
    // `stem == name` means that there is no dot. "NAME." fails, because its extension is empty.
    return IsNamePart(stem, MAX_STEM) && (stem == name || IsNamePart(Extension(name), MAX_EXTENSION));
}

bool HasWildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    // "*" alone has an empty extension pattern and so matches only names without an extension;
    // "*.*" matches "README" too.
    return PartMatches(Stem(name), Stem(pattern)) && PartMatches(Extension(name), Extension(pattern));
}

PathParts SplitPath(std::string_view path) {
    // With no separator, npos + 1 wraps to 0 and the whole path is the file name.
    const size_t nameStart = path.find_last_of("\\/:") + 1;
    const std::string_view fileName = path.substr(nameStart);
    const size_t dot = std::min(fileName.rfind('.'), fileName.size());
    return {std::string(path.substr(0, nameStart)), std::string(fileName.substr(0, dot)),
            std::string(fileName.substr(dot))};
}

std::string_view HostExtension(std::string_view name) {
    const size_t dot = name.rfind('.');
    return dot == 0 || dot == std::string_view::npos ? "" : name.substr(dot);
}

std::string WithBackslash(std::string_view path) {
    return std::string(path) + (path.ends_with('\\') ? "" : "\\");
}

std::string WithoutBackslash(std::string_view path) {
    if (path.size() > 1 && path.ends_with('\\') && !path.ends_with(":\\")) path.remove_suffix(1);
    return std::string(path);
}

}  // namespace dos
