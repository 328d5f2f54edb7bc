// Command lines: text in code page 437 with the syntax of the host's shell. A file name may hold any bytes,
// so it travels in a line as a sealed word, which cannot be typed and holds no blank, quote, '%' or line end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The sealed word for the whole host path of `path`, and for its last name alone. A trailing backslash
// becomes a slash. What lies on a diskette has neither.
std::optional<std::string> HostWord(std::string_view path);
std::optional<std::string> HostNameWord(std::string_view path);
std::string SealedWord(std::string_view hostBytes);

// In the host's bytes, with the sealed words opened: for looking at, never for running.
std::string PlainText(std::string_view command);
// What the host's shell is given. A sealed word is never parsed, inside or outside quotes, and is never taken
// for an option or looked for along PATH.
std::string ShellScript(std::string_view line);

// Split at the blanks outside quotes. The words keep their quotes.
std::vector<std::string> WordsOf(std::string_view command);

}  // namespace dos
