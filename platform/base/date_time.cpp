/*
 * Converts between milliseconds since 1970 and calendar fields, with no time zone applied;
 * milliseconds below a hundredth are lost.
 */
#include "platform/base/date_time.h"

namespace dos {

using namespace std::chrono;

DateTime ToDateTime(milliseconds since1970) {
    // Rounds down before 1970 too, so the time of day is never negative: -1 ms gives 1969-12-31,
    // 23:59:59.99.
    const days wholeDays = floor<days>(since1970);
    const year_month_day date{sys_days(wholeDays)};
    const hh_mm_ss time(since1970 - wholeDays);
    return {static_cast<int>(date.year()),
            static_cast<int>(unsigned{date.month()}),
            static_cast<int>(unsigned{date.day()}),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count()),
            static_cast<int>(time.subseconds().count() / 10)};
}

milliseconds Since1970(const DateTime& time) {
    return sys_days(year(time.year) / time.month / time.day).time_since_epoch() + hours(time.hour) +
           minutes(time.minute) + seconds(time.second) + milliseconds(time.hundredths * 10);
}

}  // namespace dos
