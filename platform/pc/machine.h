// Time and input for the whole PC. There is one thread: whatever an interrupt would do happens inside
// Poll, Idle and Delay. Any of them ends the program on Ctrl-Break or when the terminal goes away, so none
// may be called from a destructor.
#pragma once

#include <chrono>

#include "platform/host/console.h"

namespace pc {

using host::Duration;

// The period of the PC's timer, 18.2 to the second.
constexpr Duration TIMER_TICK{54925};

// The time since an arbitrary start; setting the DOS clock does not move it.
Duration Now();

// For a program that is busy: takes in input and, now and then, shows the screen. Never sleeps.
void Poll();

// Shows the screen and sleeps until the next key, mouse event or interrupt, or for at most `timeout`.
void Idle(Duration timeout = std::chrono::hours(1));

// Shows the screen and lets `time` pass. Keys and new button presses wait until afterwards.
void Delay(Duration time);

// The speaker is the terminal's bell, which has one pitch and one length and takes no time.
void SoundTone(int hertz, Duration length);

// Hands the keyboard the next typed key, if it is its turn.
void DeliverKey();

// Lends the screen and the keyboard to a program of the host. Its output stays until it is drawn over.
host::ChildEnd RunChild(const host::Child& child);

host::Console& HostConsole();
host::Clock& HostClock();
void StartMachine(host::Console& console, host::Clock& clock);

}  // namespace pc
