#include "lintel/shell/file_commands/find_file.h"

#include <algorithm>
#include <optional>

#include "lintel/shell/directory_list.h"
#include "lintel/shell/file_commands/batch.h"
#include "lintel/shell/file_panel.h"
#include "lintel/shell/navigation.h"
#include "lintel/ui/events.h"
#include "lintel/ui/line_input.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/path_entry.h"
#include "lintel/ui/text.h"
#include "platform/base/names.h"
#include "platform/dos/directory.h"

namespace lintel {
namespace {

constexpr int LONGEST_SHOWN_PATH = 69;

// Where an entry comes in the order of a listing: directories first, then by host name.
using ListingPlace = std::pair<bool, std::string>;
ListingPlace PlaceOf(const dos::FileInfo& entry) {
    return {!entry.IsDirectory(), dos::UpperCase(entry.hostName.empty() ? entry.name : entry.hostName)};
}

std::string FindPattern;
// The directory where the search stopped, empty when there is nothing to continue. When it stopped because a
// hit was gone to, the search goes on after that hit's place, which it keeps if the hit is deleted; after Esc
// at a hit, with the directory's subdirectories.
std::string FindLastDir;
std::optional<ListingPlace> FindLastPlace;

bool AskPattern() {
    ForgetSearch();
    std::string typed;
    const bool answered = AskName("Enter name of file to find (wildcards allowed): ", 1, 49, 12, typed,
                                  [](char c) { return IsPathChar(c) || IsMaskChar(c); });
    // With a path in the pattern, a hit would not lie in the directory being searched.
    FindPattern = dos::SplitPath(typed).FileName();
    if (FindPattern.find('.') == std::string::npos) FindPattern += ".*";
    return answered;
}

void GoToHit(const std::string& directory, const std::string& name) {
    OpenDirectory(directory);
    // The mask may keep the file out of the list.
    CursorIndex = std::max(DirEntryCount(), 1);
    SelectEntryByName(name);
    RedrawList(CursorIndex);
}

// True when the search is over.
bool OfferHit(const std::string& directory, const dos::FileInfo& hit) {
    const std::string& name = hit.name;
    const int row = MessageRow(2);
    const KeyWord answer =
        AskChoice("Found " + Verbatim(Left(directory + name, LONGEST_SHOWN_PATH)),
                  "~ ENTER ~ = Go There   ~ SPACE ~ = Continue Search   ~ ESC ~ = Abort",
                  {{row, 10, 16, KEY_ENTER}, {row, 31, 37, KEY_SPACE}, {row, 59, 63, KEY_ESC}});
    if (answer == KEY_SPACE) return false;
    FindLastDir = directory;
    FindLastPlace.reset();
    if (answer == KEY_ENTER) {
        FindLastPlace = PlaceOf(hit);
        GoToHit(directory, name);
    }
    return true;
}

bool OfferMatches(const std::string& directory, const std::vector<dos::FileInfo>& matches,
                  bool afterLastHit) {
    for (const dos::FileInfo& match : matches) {
        const bool passed = afterLastHit && (!FindLastPlace || PlaceOf(match) <= *FindLastPlace);
        if (!passed && OfferHit(directory, match)) return true;
    }
    return false;
}

// True when the search is over. While `again` is set, the walk is on its way to where it stopped.
bool SearchTree(const std::string& directory, bool& again) {
    if (again && !FindLastDir.starts_with(directory)) return false;
    const bool atLast = again && directory == FindLastDir;
    if (atLast) again = false;
    WriteStatusLine(again ? "Finding previous search position..."
                          : "Searching for " + Verbatim(directory + FindPattern));
    ShowProgress(directory[0]);
    const auto stop = [] {
        FlushKeyboard();
        return true;
    };
    if (AbortRequested()) return stop();
    if (!again) {
        const dos::Listing matches = dos::Search(directory + FindPattern);
        if (matches.stopped) return stop();
        if (OfferMatches(directory, matches.entries, atLast)) return true;
    }
    const dos::Listing subdirectories = dos::Subdirectories(directory);
    if (subdirectories.stopped) return stop();
    return std::ranges::any_of(subdirectories.entries, [&](const dos::FileInfo& entry) {
        if (!entry.IsSubtree()) return false;
        // Since it was listed, a link may have taken the directory's place.
        const dos::HeldDirectory held(directory + entry.name);
        return held.Entered() && SearchTree(directory + entry.name + '\\', again);
    });
}

}  // namespace

void FindFile(bool again) {
    BeginBatch();
    HelpPage = HELP_FIND;
    if (again && !FindLastDir.starts_with(CurrentPath[0])) {
        ForgetSearch();
        return ShowMessage("There is no current search to continue.", "", MB_BEEP_OK);
    }
    const bool wanted = again || AskPattern();
    ClearBottomRows();
    if (wanted && !SearchTree(CurrentPath.substr(0, 3), again)) {
        ShowMessage("No matching files found.", "", MB_BEEP_OK);
        ForgetSearch();
    }
    KeyCode = NO_KEY;
    ClearBottomRows();
}

void ForgetSearch() {
    FindPattern = FindLastDir = "";
    FindLastPlace.reset();
}

}  // namespace lintel
