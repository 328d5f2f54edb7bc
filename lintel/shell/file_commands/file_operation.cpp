/*
 * Runs one command on the marked entries, or on the cursor's entry when nothing is marked.
 * RunFileOperation selects the target, starts the batch, dispatches, and then restores the marks
 * and drops the panel's caches. The flags that the command leaves behind decide which closing
 * boxes appear.
 */
#include "lintel/shell/file_commands/file_operation.h"

#include "lintel/shell/directory_list.h"
#include "lintel/shell/drive_caches.h"
#include "lintel/shell/file_commands/attributes.h"
#include "lintel/shell/file_commands/batch.h"
#include "lintel/shell/file_commands/copy_move.h"
#include "lintel/shell/file_commands/deletion.h"
#include "lintel/shell/file_commands/find_file.h"
#include "lintel/shell/file_commands/renaming.h"
#include "lintel/shell/file_panel.h"
#include "lintel/shell/marks.h"
#include "lintel/ui/events.h"
#include "lintel/ui/messages.h"
#include "lintel/viewers/compress_command.h"
#include "platform/dos/files.h"

namespace lintel {
namespace {

// False when there is nothing to work on.
bool SelectTarget() {
    if (AnythingMarked()) return true;
    if (DirEntryCount() == 0) return false;
    DirEntry& entry = DirEntries[CursorIndex];
    // The parent entry and drives are no targets here, so the caller beeps.
    if (entry.IsParent() || entry.IsDrive()) return false;
    entry.isTarget = true;
    RedrawList(CursorIndex);
    return true;
}

// No default case, so that a compiler which checks enum switches can point out an operation that
// is not handled.
void Dispatch(FileOperation op) {
    switch (op) {
        case FileOperation::Delete: return DeleteMarked();
        case FileOperation::Rename: return RenameMarked();
        case FileOperation::Copy: return TransferMarked(true);
        case FileOperation::Move: return TransferMarked(false);
        case FileOperation::Hide: return ChangeAttributeMarked(dos::ATTR_HIDDEN);
        case FileOperation::Protect: return ChangeAttributeMarked(dos::ATTR_READ_ONLY);
        case FileOperation::Compress: return CompressMarkedFiles(true);
        case FileOperation::Decompress: return CompressMarkedFiles(false);
    }
}

void OfferToUnmark() {
    // Columns 29 to 31 have to match the place of the minus between the tildes in the text below.
    const KeyButton minus[] = {{MessageRow(1), 29, 31, Plain('-')}};
    const HotAreaScope areas;
    AddKeyButtons(minus);
    ShowMessage("Press ~ - ~ to un-mark the files now,", "or any other key to continue.", MB_OK);
    TranslateKeyButtons(minus);
    if (CharOf(KeyCode) == '-') UnmarkAll();
}

}  // namespace

void RunFileOperation(FileOperation op) {
    if (!SelectTarget()) return Beep();
    BeginBatch();
    HighlightedIndex = 0;
    {
        // Lives only in this block, so it ends before the marks return and before the boxes below
        // wait for a key.
        const dos::WritingCommand command;
        Dispatch(op);
    }
    // Must precede the AnythingMarked test below, which would otherwise miss marks that the
    // command set aside.
    RestoreKeptMarks();
    ClearHotAreas();
    DropPanelCaches();

    // Told once for the whole batch, however many sources stayed behind.
    if (SourceNotRemoved) {
        ShowMessage("Files not removed from source drive due to",
                    SourceWriteProtected ? "write-protected disk or read-only medium."
                                         : "a disk error or other problem.",
                    MB_BEEP_OK);
    }
    // After an abort, an Esc or unfinished work the marks stay without a question, ready for
    // another try.
    if (AnythingMarked() && !AbortFlag && !NotAllDone && KeyCode != KEY_ESC) OfferToUnmark();
    // Cleared only now, because the condition above still reads the command's last key.
    KeyCode = NO_KEY;
    ClearBottomRows();
    RedrawList(CursorIndex);
}

// With the search forgotten, FindFile(true) reports that there is nothing to continue.
void InitFileOpsUnit() {
    ResetBatch();
    ForgetSearch();
}

}  // namespace lintel
