/*
 * Renames the selected entries one after another, each within the panel's directory. For each one
 * RenameMarked calls RenameEntry, which takes a name from EditName, trims it with CleanName,
 * renames on disk and brings the list entry up to date. Sorting and redrawing the whole list wait
 * until the loop is over.
 */
#include "lintel/shell/file_commands/renaming.h"

#include <algorithm>

#include "lintel/shell/directory_list.h"
#include "lintel/shell/directory_sort.h"
#include "lintel/shell/directory_tree.h"
#include "lintel/shell/file_commands/batch.h"
#include "lintel/shell/file_commands/confirmations.h"
#include "lintel/shell/file_panel.h"
#include "lintel/shell/marks.h"
#include "lintel/ui/events.h"
#include "lintel/ui/line_input.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/path_entry.h"
#include "lintel/ui/text.h"
#include "platform/dos/directory.h"
#include "platform/dos/host_paths.h"

namespace lintel {
namespace {

// Room for eight characters, a dot and three more.
constexpr int NAME_FIELD_WIDTH = 12;
constexpr size_t LONGEST_STEM = 8;

// False when the name was left alone.
bool EditName(std::string& name) {
    const std::string label = "New name for " + name + ": ";
    ClearRows(ScreenRows, 1);
    WriteAt(ScreenRows, 1, ATTR_BRIGHT, label);
    const bool changed = EditLine({ScreenRows, Length(label) + 1, NAME_FIELD_WIDTH, IsPathChar, true}, name);
    ClearBottomRows();
    // AbortOnEsc stands first so that it runs even when the name was not changed.
    return !AbortOnEsc() && changed;
}

// An entry stays in its directory, whatever drive or path was typed.
std::string CleanName(std::string_view typed) {
    std::string name = dos::SplitPath(typed).FileName();
    // Without a dot the whole name is the stem. CHAPTERONE.C has a stem of 10, so 2 characters go
    // from position 8 on, which leaves CHAPTERO.C. What follows the dot is not cut.
    const size_t stemLength = std::min(name.find('.'), name.size());
    return stemLength > LONGEST_STEM ? name.erase(LONGEST_STEM, stemLength - LONGEST_STEM) : name;
}

void ExplainFailure(const std::string& oldName, const std::string& newName) {
    // An empty name would make this describe the directory itself and report a clash that is none.
    if (!newName.empty() && dos::Describe(CurrentPath + newName)) {
        ShowMessage("A file named " + Verbatim(newName) + " already exists.",
                    "You can't rename " + Verbatim(oldName) + " to this name.", MB_BEEP_OK);
    } else {
        ShowMessage("Unable to rename " + Verbatim(oldName) + " to " + Verbatim(newName) + '.', "",
                    MB_BEEP_OK);
    }
    ClearBottomRows();
    // Esc at the box ends the batch, not just this entry.
    AbortOnEsc();
}

void RenameEntry(int index) {
    DirEntry& entry = DirEntries[index];
    std::string typed = entry.name;
    // The question about a protected file comes only once there is a changed name to apply.
    if (!EditName(typed) || !ConfirmProtectedFile(CurrentPath + entry.name, "renaming")) return;
    const std::string newName = CleanName(typed);
    dos::Rename(CurrentPath + entry.name, CurrentPath + newName);
    if (Failed(CheckIoResult())) return ExplainFailure(entry.name, newName);

    // The directory may list the name as an alias, and a leading dot hides a file.
    const std::string path = dos::ListedPath(CurrentPath + newName);
    entry.name = dos::SplitPath(path).FileName();
    const auto renamed = dos::Describe(path);
    if (renamed) entry.attributeText = FormatAttributes(renamed->attributes);
    // If the entry can't be described any more, its host name is emptied and its old attribute
    // text stays.
    SetHostName(entry, renamed ? renamed->hostName : "");
    // Only a directory's name appears in the drive's tree, so renaming a file leaves that alone.
    if (entry.isDirectory) DropTreeOf(path[0]);
    KeepMark(index);
}

}  // namespace

void RenameMarked() {
    HelpPage = HELP_RENAME;
    // The keyboard is not watched for Esc in between: that would swallow the start of a name typed ahead.
    for (int i = 1; i <= DirEntryCount() && !AbortFlag; ++i) {
        if (!IsSelected(i)) continue;
        MoveHighlight(i, CurrentPath[0]);
        RenameEntry(i);
    }
    // Sorting inside the loop would move entries under `i`, so that some could be passed over or
    // offered twice.
    if (SortOrder != SORT_UNSORTED) SortDirectory();
    RedrawList(CursorIndex);
    ClearRows(ScreenRows, 1);
}

}  // namespace lintel
