/*
 * Measures how long the user has been idle and, past the limit, animates the screen until there is
 * input. NoteActivity stores the time of day in LastActivity and CheckScreenSaver compares the
 * clock with it, so a NoteActivity has to come before the first check. After a run the idle time
 * starts afresh.
 */
#include "lintel/ui/screen_saver.h"

#include <random>

#include "lintel/ui/clock_display.h"
#include "lintel/ui/keyboard_mouse.h"
#include "lintel/ui/options.h"
#include "lintel/ui/scoped_value.h"
#include "lintel/ui/screen.h"
#include "platform/dos/clock.h"
#include "platform/dos/heap.h"
#include "platform/pc/machine.h"

namespace lintel {
namespace {

constexpr int SECONDS_PER_DAY = 24 * 60 * 60;
constexpr int MEMORY_RESERVE = 1004;
constexpr int ATTRIBUTES_WITHOUT_BLINK = 128;

int LastActivity = 0;

int SecondsSinceMidnight() {
    const dos::DateTime now = dos::GetDateTime();
    return (now.hour * 60 + now.minute) * 60 + now.second;
}

// A rectangle of one colour grows from the top-left corner, and starts over in another when it fills the
// screen.
void AnimateUntilInput() {
    std::minstd_rand random(SecondsSinceMidnight());
    const pc::MouseState mouseAtStart = pc::ReadMouse();
    Attribute colour = 0;
    // A full width makes the first step pick a colour and start a new rectangle.
    int width = ScreenCols;
    for (pc::Duration nextStep = pc::Now(); PollKey() == NO_KEY; pc::Idle(nextStep - pc::Now())) {
        if (MousePresent && pc::ReadMouse() != mouseAtStart) return;
        if (pc::Now() < nextStep) continue;
        nextStep = pc::Now() + pc::TIMER_TICK;
        if (width == ScreenCols) {
            colour = random() % ATTRIBUTES_WITHOUT_BLINK;
            width = 1;
        }
        ++width;
        // The height grows in proportion to the width: at 80 by 25, width 80 gives 79 * 25 / 80 +
        // 1 = 25 rows.
        RecolourRect(1, 1, (width - 1) * ScreenRows / ScreenCols + 1, width, colour);
        if (ClockVisible) DrawClock();
    }
}

void RunScreenSaver() {
    if (ScreenCols * ScreenRows * 2 + MEMORY_RESERVE > dos::MaxAvail()) return;
    {
        // Both objects end with this block, before the clock is drawn again.
        const SavedScreen saved;
        const ScopedValue running(SaverRunning, true);
        AnimateUntilInput();
    }
    InvalidateClock();
    if (ClockVisible) DrawClock();
}

}  // namespace

void NoteActivity() { LastActivity = SecondsSinceMidnight(); }

void CheckScreenSaver() {
    if (SaverMinutes <= 0) return;
    // Adding a day carries the difference over midnight: from 86390 to 5 is 15 seconds.
    const int idleSeconds = (SecondsSinceMidnight() - LastActivity + SECONDS_PER_DAY) % SECONDS_PER_DAY;
    if (idleSeconds < SaverMinutes * 60) return;
    RunScreenSaver();
    NoteActivity();
}

}  // namespace lintel
