// The DOS date and time. Setting them moves an offset; the host's clock is never touched.
#pragma once

#include <chrono>
#include <cstdint>

namespace dos {

struct DateTime {
    int year = 1980, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// A directory time stamp: the date in the high word, the time in the low word.
using PackedTime = uint32_t;

// Dates before 1980 or after 2107 become the first or last moment that fits.
PackedTime PackTime(const DateTime& time);
DateTime UnpackTime(PackedTime packed);
// Seconds since 1970 in UTC, as a stamp in local time.
PackedTime PackUnixTime(int64_t since1970);

// Conversions between a date and the time since 1970 on the same calendar.
DateTime ToDateTime(std::chrono::milliseconds since1970);
std::chrono::milliseconds Since1970(const DateTime& time);

DateTime GetDateTime();
// An impossible date is refused and changes nothing.
bool SetDateTime(const DateTime& time);

void ResetClock();

}  // namespace dos
