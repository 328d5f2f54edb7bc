// The questions that file commands ask on their way. Esc at any of them aborts the command.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "lintel/ui/io_errors.h"
#include "lintel/ui/screen.h"

namespace lintel {

// Y, N or '!', which says yes and sets `all`; once that is set, nothing is asked. `purpose` completes
// "Press Y, N, or ! to".
bool AskYesNoAll(std::string_view question, std::string_view purpose, bool& all);
// About the file at a full path.
bool ConfirmOverwrite(std::string_view path);

// While a question about the file at a full path is up, its host name shows on the row above the message
// lines: below the panel, or on the editor's lower border. What the row showed comes back afterwards.
class QuestionAbout {
public:
    explicit QuestionAbout(std::string_view path);

private:
    SavedScreen row_;
};
// Whether to go on `verb` ("deleting") the file at a full path. Asks only about read-only and system files.
bool ConfirmProtectedFile(const std::string& path, std::string_view verb);

// Makes a file call, and again as long as the disk is write-protected and the user wants another try.
IoResult RetryWhileProtected(const std::function<void()>& call, std::string_view explanation = "");
// The second line of a box about a failure on `drive`: empty, unless it is one that cannot be written to.
std::string_view ReadOnlyDeviceNote(char drive);

}  // namespace lintel
