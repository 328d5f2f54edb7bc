#include "lintel/shell/formatter/format_dialog.h"

#include <vector>

#include "lintel/shell/current_path.h"
#include "lintel/shell/directory_list.h"
#include "lintel/shell/directory_tree.h"
#include "lintel/shell/drive_caches.h"
#include "lintel/shell/file_panel.h"
#include "lintel/shell/formatter/diskette_bios.h"
#include "lintel/shell/formatter/track_format.h"
#include "lintel/ui/clock_display.h"
#include "lintel/ui/events.h"
#include "lintel/ui/line_input.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/text.h"
#include "platform/dos/drives.h"

namespace lintel {
namespace {

using FormatList = std::vector<const DisketteFormat*>;

constexpr int BOX_COLUMN = 10;
constexpr int BOX_HEIGHT = 14;
constexpr int BOX_WIDTH = 60;

char FormatDriveLetter = 'A';

std::string InDrive() { return std::string("in drive ") + FormatDriveLetter + ':'; }

FormatList OfferedFormats(pc::DisketteDrive type) {
    switch (type) {
        case pc::DisketteDrive::Drive360: return {&FORMAT_360K};
        case pc::DisketteDrive::Drive1200: return {&FORMAT_360K, &FORMAT_1200K};
        case pc::DisketteDrive::Drive720: return {&FORMAT_720K};
        case pc::DisketteDrive::Drive1440: return {&FORMAT_720K, &FORMAT_1440K};
        default: return {&FORMAT_360K, &FORMAT_720K};
    }
}

void EnterVolumeLabel(std::string& label) {
    const int row = ScreenRows / 2 + 3;
    const HotAreaScope areas;
    const SavedScreen saved(row, 15, 4, 32);
    DrawBox(row, 15, 3, 30);
    WriteAt(row + 1, 17, FgBlack + BgGray, "Volume Label:");
    std::string typed = label;
    EditLine({.row = row + 1,
              .col = 31,
              .maxLen = dos::ENTRY_NAME_SIZE,
              .permittedChars = IsPathChar,
              .upperCase = true,
              .attrAfter = ATTR_REVERSE,
              .attrEditing = ATTR_NORMAL},
             typed);
    if (KeyCode != KEY_ESC) label = typed;
}

// Returns the buttons that it has drawn.
std::vector<KeyButton> DrawFormatBox(int top, const FormatList& offered) {
    const Attribute text = FgBlack + BgGray;
    const Attribute key = FgWhite + BgBlue;
    DrawBox(top, BOX_COLUMN, BOX_HEIGHT, BOX_WIDTH);
    const std::string warning[] = {"Formatting the disk " + InDrive() + " will erase any",
                                   "data currently on it.  To begin formatting, select the",
                                   "appropriate format for the disk presently inserted."};
    for (int row = top + 2; const std::string& line : warning) {
        WriteCentred(row++, BOX_COLUMN, BOX_COLUMN + BOX_WIDTH - 1, text, line);
    }
    WriteHighlightedLine(top + 6, "To abort now, press ~ ESC ~.", FgRed + BgGray, key);
    WriteHighlightedLine(top + 7, "Press ~ Ctrl-V ~ to set the volume label.", FgRed + BgGray, key);

    std::vector<KeyButton> buttons = {{top + 6, 48, 52, KEY_ESC}, {top + 7, 27, 34, Ctrl('V')}};
    for (int slot = 1; slot <= std::ssize(offered); ++slot) {
        const int row = top + 7 + 2 * slot;
        WriteAt(row, 15, key, ' ' + IntToStr(slot) + ". ");
        WriteAt(row, 20, text, offered[slot - 1]->name);
        buttons.push_back({row, 15, 18, Plain(static_cast<char>('0' + slot))});
    }
    return buttons;
}

// Null when the user wants none.
const DisketteFormat* ChooseFormat(const FormatList& offered, std::string& label) {
    const int top = ScreenRows / 2 - 6;
    const pc::CursorPosition cursor = pc::GetCursorPosition();
    const HotAreaScope areas;
    const SavedScreen saved(top, BOX_COLUMN, BOX_HEIGHT + 1, BOX_WIDTH + 2);
    const std::vector<KeyButton> buttons = DrawFormatBox(top, offered);
    AddKeyButtons(buttons);
    AddWholeHelpLabelArea();

    while (true) {
        DialogWait(HelpPage);
        TranslateKeyButtons(buttons);
        if (KeyCode == KEY_ESC || CharOf(KeyCode) == '1' || CharOf(KeyCode) == '2') break;
        KeyCode == Ctrl('V') ? EnterVolumeLabel(label) : Beep();
    }
    pc::SetCursorPosition(cursor);
    const int index = CharOf(KeyCode) - '1';
    return index >= 0 && index < std::ssize(offered) ? offered[index] : nullptr;
}

void ShowFormatProgress(int cylinder, int head) {
    WriteAt(MessageRow(2), 40, FgBlack + BgGray, RightAligned(cylinder, 2));
    WriteAt(MessageRow(2), 49, FgBlack + BgGray, RightAligned(head, 2));
    DrawClock();
    if (!KeyPressed()) return;
    GetEvent();
    if (KeyCode == KEY_ESC) FormatAborted = true;
}

bool AskToRetry(std::string_view problem, std::string_view remedy) {
    ShowMessage(("Disk " + InDrive()).append(problem), remedy, MB_RETRY_ABORT);
    FormatAborted = KeyCode == KEY_ESC;
    return !FormatAborted;
}

bool AskWriteEnable() {
    return AskToRetry(" is write-protected.", "You must write-enable it before it may be formatted.");
}

bool AskInsertDisk() { return AskToRetry(" is not ready.", "You must insert a disk."); }

FormatOutcome FormatShowingProgress(int drive, const DisketteFormat& format, const std::string& label) {
    ProgressCallback = ShowFormatProgress;
    NotReadyCallback = AskInsertDisk;
    WriteProtectCallback = AskWriteEnable;
    FormatAborted = false;
    const WorkingBox box("Formatting disk...", "Cylinder  0, Head  0");
    while (true) {
        const FormatOutcome outcome = FormatAllTracks(drive, format, label);
        if (!outcome.formatRestart) return outcome;
    }
}

void Report(const FormatOutcome& outcome, bool reportSuccess) {
    const std::string disk = "The disk " + InDrive();
    const std::string usable = "Usable space on this disk: " + IntToStr(outcome.usableBytes) + " bytes.";
    if (FormatAborted) {
        ShowMessage("Formatting was aborted by the user.", "", MB_BEEP_OK);
    } else if (!outcome.formatOk) {
        ShowMessage(outcome.formatErrorText.empty() ? "Disk error encountered while attempting to format."
                                                    : outcome.formatErrorText,
                    disk + " could not be formatted.", MB_BEEP_OK);
    } else if (outcome.badBytes > 0) {
        ShowMessage(disk + " has " + IntToStr(outcome.badBytes) + " bytes in bad sectors.", usable,
                    MB_BEEP_OK);
    } else if (reportSuccess) {
        ShowMessage(disk + " has been formatted.", usable, MB_OK);
    }
}

// The directory that the panel showed has gone with everything else.
void ShowFormattedDrive(bool formatted) {
    if (formatted) {
        CurrentPath = {CurrentPath[0], ':', '\\'};
        SetDosCurrentDir();
    }
    ReadDirectory(true, true);
    RedrawList(CursorIndex);
}

}  // namespace

bool FormatDiskette(char letter, bool reportSuccess) {
    HelpPage = HELP_FORMAT;
    GreyMenuBar();
    FormatDriveLetter = letter;
    const int drive = DriveNumber(letter);
    std::string label;
    const DisketteFormat* format = ChooseFormat(OfferedFormats(GetDriveType(drive)), label);
    if (!format) return false;

    const FormatOutcome outcome = FormatShowingProgress(drive, *format, label);
    DropTreeOf(letter);
    DropFreeSpaceOf(letter);
    Report(outcome, reportSuccess);
    if (dos::SameDisk(letter, CurrentPath[0])) ShowFormattedDrive(outcome.formatOk);
    return outcome.formatOk;
}

}  // namespace lintel
