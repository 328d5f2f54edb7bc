// The DOS date and time. Setting them moves an offset; the host's clock is never touched.
#pragma once

#include <cstdint>

#include "platform/base/date_time.h"

namespace dos {

// A directory time stamp: the date in the high word, the time in the low word.
using PackedTime = uint32_t;

// Dates before 1980 or after 2107 become the first or last moment that fits.
PackedTime PackTime(const DateTime& time);
DateTime UnpackTime(PackedTime packed);
// Seconds since 1970 in UTC, as a stamp in local time.
PackedTime PackUnixTime(int64_t since1970);

DateTime GetDateTime();
// An impossible date is refused and changes nothing.
bool SetDateTime(const DateTime& time);

void ResetClock();

}  // namespace dos
