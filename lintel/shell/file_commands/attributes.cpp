/*
 * Flips one attribute, hidden or read-only, on the selected files after a question about each.
 * ForEachSelected hands the entries to ToggleAttribute, which reads the attributes afresh from the
 * disk, so that the question and the new value do not rest on a panel that may be old. The panel's
 * text changes only after the write has succeeded.
 */
#include "lintel/shell/file_commands/attributes.h"

#include "lintel/shell/directory_list.h"
#include "lintel/shell/file_commands/batch.h"
#include "lintel/shell/file_commands/confirmations.h"
#include "lintel/shell/file_panel.h"
#include "lintel/shell/marks.h"
#include "lintel/ui/events.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/path_entry.h"
#include "platform/dos/directory.h"

namespace lintel {
namespace {

void ReportFailure(const DirEntry& entry) {
    ShowMessage("Error changing file attribute of", Verbatim(entry.name) + '.', MB_BEEP_OK);
}

void ToggleAttribute(int index, dos::Attributes which) {
    DirEntry& entry = DirEntries[index];
    if (entry.isDirectory) {
        return ShowMessage("You can't write-protect or hide", "a directory with Lintel.", MB_BEEP_OK);
    }
    const std::string path = CurrentPath + entry.name;
    const auto file = dos::Describe(path);
    if (!file) return ReportFailure(entry);

    const std::string verb = which == dos::ATTR_HIDDEN ? "Hide " : "Protect ";
    if (!AskYesNo((file->attributes & which ? "Un-" : "") + verb + Verbatim(entry.name) + '?', "")) return;
    // Exclusive or turns the one bit over and carries the rest along: a hidden, read-only file
    // that is unhidden stays read-only.
    const dos::Attributes toggled = file->attributes ^ which;
    const IoResult result =
        RetryWhileProtected([&] { dos::SetAttributes(path, toggled); }, "Unable to change file attribute.");
    // Esc at the write-protection box was an answer already, so no failure box follows it.
    if (UserAborted) return;
    if (Failed(result)) return ReportFailure(entry);
    entry.attributeText = FormatAttributes(toggled);
    KeepMark(index);
}

}  // namespace

void ChangeAttributeMarked(dos::Attributes which) {
    HelpPage = HELP_ATTRIBUTES;
    ForEachSelected(CurrentPath[0], [which](int index) {
        ToggleAttribute(index, which);
        // The question above leaves Esc in KeyCode without acting on it; this turns it into the
        // end of the batch.
        AbortOnEsc();
    });
    RedrawList(CursorIndex);
    ClearRows(ScreenRows, 1);
}

}  // namespace lintel
