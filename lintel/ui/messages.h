// Message boxes and questions. Their lines follow the '~' convention of status_lines.h.
#pragma once

#include <initializer_list>
#include <string_view>

#include "lintel/ui/hot_areas.h"
#include "lintel/ui/status_lines.h"

namespace lintel {

enum MessageMode {
    MB_CLOSE = 0,  // removes the box that one of the two staying modes left
    MB_BEEP_OK = 2,
    MB_ESC_TO_ABORT = 4,  // stays on the screen
    MB_OK = 5,
    MB_STAY = 6,  // stays on the screen
    MB_ANY_KEY = 8,
    MB_OK_ABORT = 9,  // these three answer in `KeyCode`: Space, Esc or Ctrl-F
    MB_RETRY_ABORT = 10,
    MB_OK_FORMAT_ABORT = 11,
};

// The event that closed the box stays in `KeyCode` and `CommandCode`.
void ShowMessage(std::string_view line1, std::string_view line2, MessageMode mode);
// Says with a beep why something is not done. Always false, for the caller to return.
bool Refuse(std::string_view line1, std::string_view line2 = "");

// A box that stays up while work goes on, until the end of the scope.
class WorkingBox {
public:
    explicit WorkingBox(std::string_view line1, std::string_view line2 = "",
                        MessageMode mode = MB_ESC_TO_ABORT) {
        ShowMessage(line1, line2, mode);
    }
    WorkingBox(const WorkingBox&) = delete;
    WorkingBox& operator=(const WorkingBox&) = delete;
    ~WorkingBox() { ShowMessage("", "", MB_CLOSE); }
};

// Leaves the staying box, if there is one, to its owner: within the scope others can come and go.
class PersistentBoxScope {
public:
    PersistentBoxScope();
    PersistentBoxScope(const PersistentBoxScope&) = delete;
    PersistentBoxScope& operator=(const PersistentBoxScope&) = delete;
    ~PersistentBoxScope();
};

bool AskYesNo(std::string_view line1, std::string_view line2);

// The screen row of the first or second line of a message box.
int MessageRow(int line);
// Shows a box until it is answered with Esc, with the key of a button, with a click on one, or with one of
// `otherAnswers`. Letters are given in upper case and taken in either. Returns the key, also in `KeyCode`.
KeyWord AskChoice(std::string_view line1, std::string_view line2, std::initializer_list<KeyButton> buttons,
                  std::string_view otherAnswers = "");

void Beep();
// A raised grey box with a shadow.
void DrawBox(int row, int col, int height, int width, int shadow = 2);

void InitMessages();

}  // namespace lintel
