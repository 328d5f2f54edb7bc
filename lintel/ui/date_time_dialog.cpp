#include "lintel/ui/date_time_dialog.h"

#include "lintel/ui/clock_display.h"
#include "lintel/ui/events.h"
#include "lintel/ui/main_screen.h"
#include "lintel/ui/messages.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/screen_saver.h"
#include "lintel/ui/text.h"
#include "lintel/ui/upcalls.h"
#include "platform/pc/machine.h"

namespace lintel {
namespace {

using dos::DateTime;

struct Field {
    int DateTime::*value;
    int col, digits, lowest, highest;
};

// A click on a field gives its place in this table, from 1.
constexpr Field FIELDS[] = {
    {&DateTime::month, 26, 2, 1, 12}, {&DateTime::day, 31, 2, 1, 31},    {&DateTime::year, 36, 4, 1980, 2099},
    {&DateTime::hour, 43, 2, 0, 23},  {&DateTime::minute, 48, 2, 0, 59}, {&DateTime::second, 53, 2, 0, 59},
};
constexpr int FIELD_COUNT = std::size(FIELDS);

// The seconds carry the hundredths with them.
std::string FieldText(const Field& field, const DateTime& time) {
    const std::string text = RightAligned(time.*field.value, field.digits, '0');
    return field.value == &DateTime::second ? text + '.' + RightAligned(time.hundredths, 2, '0') : text;
}

void ShowDateTimeField(const Field& field, const DateTime& time, bool selected) {
    WriteAt(ScreenRows / 2, field.col, selected ? FgWhite + BgBlack : FgBlack + BgGray,
            FieldText(field, time));
}

void DrawDialog(int row) {
    DrawBox(row - 3, 15, 10, 55);
    WriteCentred(row - 2, 15, 70, FgRed + BgGray, "Set DOS Date and Time");
    WriteAt(row, 26, FgBlack + BgGray, "00 / 00 / 0000   00 : 00 : 00.00");
    int hintRow = row + 2;
    for (const char* hint :
         {"Left/Right arrows move between fields", "Up/Down arrows, +, and - change values",
          "ESC, F10, or right mouse button exits", "Zero (0) resets seconds to 0"}) {
        WriteCentred(hintRow++, 15, 70, FgBlack + BgGray, hint);
    }
    Command code = 1;
    for (const Field& field : FIELDS) {
        AddHotArea(row, row, field.col, field.col + Length(FieldText(field, {})) - 1, code++);
    }
    AddWholeHelpLabelArea();
}

void SetClock(const DateTime& time) {
    dos::SetDateTime(time);
    InvalidateClock();
}

void Step(const Field& field, int step) {
    DateTime time = dos::GetDateTime();
    const int highest = field.value == &DateTime::day ? DaysInMonth(time.month, time.year) : field.highest;
    const int value = time.*field.value + step;
    time.*field.value = value > highest ? field.lowest : value < field.lowest ? highest : value;
    SetClock(time);
}

void ZeroSeconds() {
    DateTime time = dos::GetDateTime();
    time.second = time.hundredths = 0;
    SetClock(time);
}

}  // namespace

void SetDateTimeDialog() {
    const int row = ScreenRows / 2;
    GreyMenuBar();
    const HotAreaScope areas;
    const SavedScreen saved(row - 3, 15, 11, 57);
    DrawDialog(row);
    for (int selected = 0;;) {
        const DateTime now = dos::GetDateTime();
        for (int i = 0; i < FIELD_COUNT; ++i) ShowDateTimeField(FIELDS[i], now, i == selected);
        CommandCode = NO_COMMAND;
        PollEvent();
        if (KeyCode == KEY_ESC || KeyCode == KEY_F10) return;

        if (CommandCode >= 1 && CommandCode <= FIELD_COUNT) {
            selected = CommandCode - 1;
        } else if (KeyCode == KEY_F1 || CommandCode == CMD_HELP_LABEL) {
            Upcalls.contextHelp(HELP_DATE_TIME);
        } else if (KeyCode == KEY_LEFT || KeyCode == KEY_SHIFT_TAB) {
            selected = (selected + FIELD_COUNT - 1) % FIELD_COUNT;
        } else if (KeyCode == KEY_RIGHT || KeyCode == KEY_TAB) {
            selected = (selected + 1) % FIELD_COUNT;
        } else if (KeyCode == KEY_UP || CharOf(KeyCode) == '+') {
            Step(FIELDS[selected], 1);
        } else if (KeyCode == KEY_DOWN || CharOf(KeyCode) == '-') {
            Step(FIELDS[selected], -1);
        } else if (KeyCode == KEY_INS || CharOf(KeyCode) == '0') {
            ZeroSeconds();
        } else if (KeyCode == NO_KEY) {
            pc::Idle(pc::TIMER_TICK);
        }
        NoteActivity();
    }
}

int DaysInMonth(int month, int year) {
    constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && year % 4 == 0 ? 29 : DAYS[month - 1];
}

}  // namespace lintel
