// The orders that the directory list can be shown in. Drives and directories always come first.
#pragma once

namespace lintel {

enum SortKey { SORT_UNSORTED, SORT_BY_NAME, SORT_BY_EXTENSION, SORT_BY_SIZE, SORT_BY_DATE, SORT_BY_NUMBER };

inline SortKey SortOrder = SORT_UNSORTED;

void SortDirectory();
// Asks for an order and applies it. The caller redraws.
void ChooseSortOrder();

}  // namespace lintel
