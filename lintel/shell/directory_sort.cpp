#include "lintel/shell/directory_sort.h"

#include <algorithm>

#include "lintel/shell/directory_list.h"
#include "lintel/ui/help_pages.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/messages.h"
#include "platform/base/names.h"

namespace lintel {
namespace {

// The answer to the prompt for each order.
constexpr std::string_view ORDER_LETTERS = "UNESD#";

// The first run of digits in a name, as a key that orders numbers of any length by their value: the count of
// digits without leading zeros, then the digits. A name without a digit comes before every number.
using NumberKey = std::pair<int, std::string_view>;
NumberKey FirstNumberInName(std::string_view name) {
    const auto first = std::ranges::find_if(name, dos::IsDigit);
    if (first == name.end()) return {-1, {}};
    const auto end = std::find_if_not(first, name.end(), dos::IsDigit);
    const auto significant = std::find_if(first, end - 1, [](char c) { return c != '0'; });
    return {static_cast<int>(end - significant), {significant, end}};
}

// These three are true when the second goes before the first.

bool CompareByExtension(std::string_view first, std::string_view second) {
    return std::pair(dos::HostExtension(second), second) < std::pair(dos::HostExtension(first), first);
}

bool CompareByNumber(std::string_view first, std::string_view second) {
    return std::pair(FirstNumberInName(second), second) < std::pair(FirstNumberInName(first), first);
}

bool EntryPrecedes(const DirEntry& pivot, const DirEntry& candidate) {
    if (pivot.isDirectory != candidate.isDirectory) return candidate.isDirectory;
    if (pivot.IsDrive() != candidate.IsDrive()) return candidate.IsDrive();
    if (pivot.IsParent()) return false;
    switch (SortOrder) {
        case SORT_BY_NAME: return candidate.sortName < pivot.sortName;
        case SORT_BY_EXTENSION: return CompareByExtension(pivot.sortName, candidate.sortName);
        case SORT_BY_SIZE: return candidate.sizeBytes > pivot.sizeBytes;
        case SORT_BY_DATE: return candidate.timeStamp < pivot.timeStamp;
        case SORT_BY_NUMBER: return CompareByNumber(pivot.sortName, candidate.sortName);
        default: return false;
    }
}

// The order of entries that compare equal follows from this very partition.
void SortRange(int lo, int hi) {
    auto& slots = DirEntries.slots;
    while (lo < hi) {
        std::unique_ptr<DirEntry> pivot = std::move(slots[lo]);
        int hole = lo;
        for (int j = hi; j > hole;) {
            if (EntryPrecedes(*pivot, *slots[j])) {
                slots[hole++] = std::move(slots[j]);
                std::swap(slots[j], slots[hole]);
            } else {
                --j;
            }
        }
        slots[hole] = std::move(pivot);
        SortRange(lo, hole - 1);
        lo = hole + 1;
    }
}

}  // namespace

void SortDirectory() {
    if (DirEntryCount() == 0) return;
    WriteStatusLine("Sorting...");
    SortRange(0, DirEntryCount() - 1);
    ClearBottomRows();
}

void ChooseSortOrder() {
    HelpPage = HELP_SORT_ORDER;
    GreyMenuBar();
    const int row = MessageRow(2);
    const KeyWord answer =
        AskChoice("Press letter for type of sorting to use, or ~ Esc ~ to abort.",
                  "Sort by ~ N ~ame, ~ E ~xtension, ~ S ~ize, ~ D ~ate, ~ # ~=Numeric, or ~ U ~nsorted?",
                  {{row - 1, 55, 59, KEY_ESC},
                   {row, 13, 15, Plain('N')},
                   {row, 21, 23, Plain('E')},
                   {row, 34, 36, Plain('S')},
                   {row, 42, 44, Plain('D')},
                   {row, 50, 52, Plain('#')},
                   {row, 66, 68, Plain('U')}});
    if (answer == KEY_ESC) return;
    SortOrder = static_cast<SortKey>(ORDER_LETTERS.find(CharOf(answer)));
    if (SortOrder == SORT_UNSORTED) return ReadDirectory(false, false);
    const std::string cursorName = DirEntryCount() > 0 ? DirEntries[CursorIndex].name : "";
    SortDirectory();
    SelectEntryByName(cursorName);
}

}  // namespace lintel
