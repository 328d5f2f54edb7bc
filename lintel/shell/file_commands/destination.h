// The directory that a copy or move goes to: asking for it, testing it and creating it.
#pragma once

#include <optional>
#include <string>

namespace lintel {

// A full path with its backslash, on a drive that can be read. Nothing after Esc or a refusal.
std::optional<std::string> AskDestination(bool copy);
// Refuses the panel's own directory, and offers to create one that is missing.
bool CheckDestination(const std::string& destination);

// Creates a directory and whatever is missing above it.
bool CreatePath(const std::string& path, bool showBoxes);
// Tells on the bottom rows how the attempt to create a directory went, and passes on `created`.
bool ReportCreation(const std::string& path, bool created);

}  // namespace lintel
