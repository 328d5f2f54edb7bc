// What the listings of directories, archives and tables share: their window, and the way they end.
#pragma once

#include <functional>
#include <string_view>

#include "lintel/viewers/contents.h"

namespace lintel {

void DrawContentsWindow(std::string_view title);
// The window, unless the report goes to the printer, and `PageTitle` as the first line.
void StartContentsReport(std::string_view title);

enum class RawDump { Offered, Impossible };

// Lets `write` fill the window, waits at the end, and after F5 lets it write again for the printer. `write`
// returns false to give the file up. The result is that of a recogniser.
bool RunListing(const ListingContext& context, std::string_view title, const std::function<bool()>& write,
                RawDump rawDump = RawDump::Offered);

}  // namespace lintel
