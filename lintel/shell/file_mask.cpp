#include "lintel/shell/file_mask.h"

#include "lintel/shell/directory_list.h"
#include "lintel/shell/file_panel.h"
#include "lintel/ui/events.h"
#include "lintel/ui/line_input.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/messages.h"

namespace lintel {
namespace {

constexpr int MASK_LENGTH = 12;

// True when a changed mask was accepted.
bool EditMask(std::string& mask) {
    const int top = ScreenRows / 2 - 2;
    const SavedScreen saved(top, 25, 6, 32);
    const HotAreaScope areas;
    HelpPage = HELP_FILE_MASK;
    GreyMenuBar();
    DrawBox(top, 25, 5, 30);
    WriteAt(top + 2, 28, FgBlack + BgGray, "File Mask:");
    const InputField field{.row = top + 2,
                           .col = 39,
                           .maxLen = MASK_LENGTH,
                           .permittedChars = IsMaskChar,
                           .upperCase = true,
                           .attrAfter = ATTR_REVERSE,
                           .attrEditing = ATTR_NORMAL};
    return EditLine(field, mask) && KeyCode != KEY_ESC;
}

}  // namespace

void AskFileMask() {
    std::string mask = FileMask;
    if (!EditMask(mask)) return;
    FileMask = mask.empty() ? ALL_FILES : mask;
    ReadDirectory(false, false);
    RedrawList(CursorIndex);
}

}  // namespace lintel
