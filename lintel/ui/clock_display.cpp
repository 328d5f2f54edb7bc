#include "lintel/ui/clock_display.h"

#include "lintel/ui/options.h"
#include "lintel/ui/screen.h"
#include "lintel/ui/screen_saver.h"
#include "lintel/ui/text.h"

namespace lintel {
namespace {

constexpr int NO_SECOND = 61;
constexpr int CLOCK_COLUMN = 15;

int ClockLastSecond = NO_SECOND;

std::string ClockText(const dos::DateTime& now) {
    const auto twoDigits = [](int number) { return RightAligned(number, 2, '0'); };
    const int hour = Clock12Hour ? (now.hour + 11) % 12 + 1 : now.hour;
    const char* suffix = !Clock12Hour ? "   " : now.hour > 11 ? " PM" : " AM";
    return twoDigits(now.month) + '/' + twoDigits(now.day) + '/' + RightAligned(now.year, 4, '0') + "  " +
           twoDigits(hour) + ':' + twoDigits(now.minute) + ':' + twoDigits(now.second) + suffix;
}

}  // namespace

void DrawClock() {
    const dos::DateTime now = dos::GetDateTime();
    if (now.second == ClockLastSecond) return;
    ClockLastSecond = now.second;
    WriteAt(ScreenRows - 3, CLOCK_COLUMN, SaverRunning ? KEEP_COLOURS : FgLightCyan + BgRed, ClockText(now));
}

void InvalidateClock() { ClockLastSecond = NO_SECOND; }

}  // namespace lintel
