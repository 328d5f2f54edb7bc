// Texts and documents for the tests of whatever reads through the line reader.
#pragma once

#include <string>

namespace tests {

// CR LF text with long lines and words, runs, hyphens, high characters and lines that begin with chr 16.
std::string AwkwardText(unsigned seed, int lines);
// "Line 1" to "Line `count`", with CR LF.
std::string NumberedLines(int count);

std::string WordPerfectDocument(const std::string& body);
// A compressed file whose string code 0 is "a b c" and whose first pair is "x ".
std::string CompressedFile(const std::string& title, const std::string& body);

}  // namespace tests
