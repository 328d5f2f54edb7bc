// Showing a file for what it is: archive, table, picture, sound or program. A chain of recognisers is asked
// in turn; whatever none of them takes is left to the text viewer.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "lintel/ui/hot_areas.h"

namespace lintel {

// The user has asked for the raw bytes: the viewer is to open in hex.
inline bool ViewAsBinaryRequest = false;

// What a recogniser is asked about. It answers true when it has shown or described the file, and false when
// the file is not of its kind or the user would rather see its raw bytes.
struct ListingContext {
    std::string path;
    std::string nameExt;
    std::string ext;  // with its dot
    bool describeOnly;
};

// True when a recogniser took the file.
bool ShowContents(const std::string& path, bool describeOnly);

// A box, or while `ViewingMarkedSequence` is set, lines of the report. The texts are plain: '~' is itself.
void ShowDescription(std::string_view line1, std::string_view line2 = "");
// Says why a file cannot be shown. True, with `ViewAsBinaryRequest` set, when the answer is F6.
bool AskViewAsBinary(std::string_view message, std::string_view kindName);
// The same with a prompt and buttons of the caller's own. The answering key stays in `KeyCode`.
bool OfferBinaryView(std::string_view message, std::string_view prompt,
                     std::initializer_list<KeyButton> buttons);

}  // namespace lintel
