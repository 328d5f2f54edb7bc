/*
 * Converts between calendar times and packed directory stamps, and keeps the DOS clock as the
 * host's local time plus one shared offset, which SetDateTime replaces and ResetClock clears.
 */
#include "platform/dos/clock.h"

#include "platform/host/host_files.h"
#include "platform/pc/machine.h"

namespace dos {
namespace {

using namespace std::chrono;

constexpr int FIRST_YEAR = 1980;
constexpr int LAST_YEAR = 2107;

milliseconds Offset{0};

year_month_day DateOf(const DateTime& time) { return year(time.year) / time.month / time.day; }

}  // namespace

PackedTime PackTime(const DateTime& time) {
    if (time.year < FIRST_YEAR) return PackTime({FIRST_YEAR, 1, 1});
    if (time.year > LAST_YEAR) return PackTime({LAST_YEAR, 12, 31, 23, 59, 59});
    // The year takes seven bits, the month four and the day five: 2 January 2000 gives 20 << 9 | 1
    // << 5 | 2, which is 0x2822.
    const uint32_t date = (time.year - FIRST_YEAR) << 9 | time.month << 5 | time.day;
    // Seconds are stored in pairs, so 59 unpacks as 58.
    return date << 16 | time.hour << 11 | time.minute << 5 | time.second / 2;
}

DateTime UnpackTime(PackedTime packed) {
    const auto bits = [packed](int lowest, int count) {
        return static_cast<int>(packed >> lowest & ((1u << count) - 1));
    };
    return {FIRST_YEAR + bits(25, 7), bits(21, 4), bits(16, 5), bits(11, 5), bits(5, 6), bits(0, 5) * 2};
}

PackedTime PackUnixTime(int64_t since1970) { return PackTime(host::ToLocalTime({since1970})); }

DateTime GetDateTime() { return ToDateTime(pc::HostClock().LocalTime() + Offset); }

bool SetDateTime(const DateTime& time) {
    if (!DateOf(time).ok()) return false;
    Offset = Since1970(time) - pc::HostClock().LocalTime();
    return true;
}

void ResetClock() { Offset = {}; }

}  // namespace dos
