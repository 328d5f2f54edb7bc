#include "lintel/shell/name_search.h"

#include <algorithm>

#include "lintel/shell/directory_list.h"
#include "lintel/shell/file_panel.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/text.h"

namespace lintel {

void NameSearch::Type(char character) {
    if (DirEntryCount() == 0) return Beep();
    if (character == '.') {
        *this = {};
        extensionMode_ = true;
    }
    const bool again = character == '\\';
    if (again && matched_ > 0 && !failed_) --matched_;
    const std::string_view current = Searched(CursorIndex);
    if (again) character = matched_ < current.size() ? current[matched_] : '\0';
    const std::string wanted = std::string(current.substr(0, matched_)) + UpperCase(character);

    for (int step = again ? 1 : 0; step < DirEntryCount(); ++step) {
        const int index = (CursorIndex - 1 + step) % DirEntryCount() + 1;
        if (!Searched(index).starts_with(wanted)) continue;
        CursorIndex = index;
        RedrawList(CursorIndex);
        ++matched_;
        failed_ = false;
        return;
    }
    Beep();
    failed_ = true;
}

void NameSearch::Backspace() {
    if (matched_ == 0) {
        Beep();
    } else {
        --matched_;
    }
    if (matched_ == 0) extensionMode_ = false;
}

void NameSearch::ShowMatch() const {
    if (matched_ == 0) return;
    const int offset = Length(DirEntries[CursorIndex].name) - Length(Searched(CursorIndex));
    RecolourRect(FIRST_LIST_ROW + CursorIndex - TopIndex, NAME_COLUMN + offset, 1, static_cast<int>(matched_),
                 FgYellow + BgRed);
}

std::string_view NameSearch::Searched(int index) const {
    const std::string_view name = DirEntries[index].name;
    return extensionMode_ ? name.substr(std::min(name.find('.'), name.size())) : name;
}

}  // namespace lintel
