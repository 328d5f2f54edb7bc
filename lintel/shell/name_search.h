// Finding an entry by typing the start of its name, or after a dot the start of its extension.
#pragma once

#include <string_view>

namespace lintel {

class NameSearch {
public:
    // A backslash goes on to the next entry that matches what was typed.
    void Type(char character);
    void Backspace();
    // Colours the part of the cursor entry's name that has matched.
    void ShowMatch() const;

private:
    // The part of a name that is searched.
    std::string_view Searched(int index) const;

    size_t matched_ = 0;
    bool extensionMode_ = false;
    bool failed_ = false;
};

}  // namespace lintel
