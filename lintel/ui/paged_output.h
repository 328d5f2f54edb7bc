// Reports, line by line: into a window that waits whenever it is full, or to the printer page by page.
// Once `AbortFlag` is set, nothing more is written until the next report begins.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "lintel/ui/colours.h"
#include "lintel/ui/help_pages.h"
#include "lintel/ui/messages.h"

namespace lintel {

// The window.
constexpr int PageLeft = 4;
constexpr int PageTop = 5;
constexpr int PageWidth = 75;
constexpr Attribute PageAttr = ATTR_REVERSE;
inline int PageHeight;

constexpr int PrinterPageLength = 56;
constexpr int PrinterWidth = 80;

// The report, and how far it has come.
inline bool PageToScreen;
inline std::string PageTitle;
inline int PageLine, PageColumn, PageNumber;

// What the prompt under a full window offers.
inline bool PageShowNextMarked, PageAllowRawDump, PageCanGoBack, PageHasMore;
inline HelpPageNumber PageHelpPage;
// F6 answers the prompt even where it is not offered, so that the report can explain why not.
inline bool PageExplainsRawDump;

// The marked files are being viewed or described one after another.
inline bool ViewingMarkedSequence;
// The viewer shows hex lines; of those, only ASCII is printed.
inline bool ViewerHexMode;

// Starts at the top of page 1, with `AbortFlag` cleared.
void BeginReport(bool toScreen, std::string_view title);
// Asks the user to get the printer ready, begins a report there, lets `write` fill it under the "Printing..."
// box, and ejects the last page. False when the user declined. It leaves no key and no abort behind.
bool PrintReport(std::string_view title, const std::function<void()>& write,
                 MessageMode question = MB_OK_ABORT);

void PagedWrite(std::string_view text);
void PagedWriteLn(std::string_view text = "");
void PagedWriteCentred(std::string_view text);

void WritePageHeader();
// On the screen, Esc, Space, F5 and F6 set `AbortFlag` instead, and stay in `KeyCode` for the caller.
void NewPage();
// The prompt under the window. The key that answered it stays in `KeyCode`.
void WaitPageKey();

void InitPagedOutput();

}  // namespace lintel
