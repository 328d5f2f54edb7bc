// A date and time of day as DOS counts them, and the time since 1970 on the same calendar.
#pragma once

#include <chrono>

namespace dos {

struct DateTime {
    int year = 1980, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};

DateTime ToDateTime(std::chrono::milliseconds since1970);
std::chrono::milliseconds Since1970(const DateTime& time);

}  // namespace dos
