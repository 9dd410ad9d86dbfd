/*
 * Reckons the device's wall time as a starting moment plus an offset in seconds, and prints it.
 * Both starting points are wall readings stored as if they were UTC, so Format splits a time by
 * plain calendar arithmetic.
 */
#include "platform/DeviceClock.h"

#include <cmath>
#include <ctime>

#include <fmt/format.h>

namespace platform {

using std::chrono::milliseconds;

LocalTime DeviceClock::FixedStart() {
    using namespace std::chrono;
    return time_point_cast<milliseconds>(sys_days{year{2026} / January / 1} + hours{10});
}

LocalTime DeviceClock::SystemNow() {
    using namespace std::chrono;
    std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // The wall time of this zone, counted as if it were UTC: what the phone's clock shows.
    auto date = sys_days{year{local.tm_year + 1900} / month{unsigned(local.tm_mon + 1)} / day{unsigned(local.tm_mday)}};
    return time_point_cast<milliseconds>(date + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec});
}

LocalTime DeviceClock::Now() const {
    // The two offsets are added before rounding: 0.0004 s passed and 0.0004 s advanced make 0.8
    // ms, which gives 1 ms, not 0 twice.
    auto elapsed = milliseconds(static_cast<long long>(std::llround((_passed + _advanced) * 1000.0)));
    return _start + elapsed;
}

std::string DeviceClock::Format(LocalTime time) {
    using namespace std::chrono;
    // floor goes to the earlier day even before 1970, so time - day is never negative.
    auto day = floor<days>(time);
    year_month_day date{day};
    hh_mm_ss<milliseconds> clock{time - day};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", int(date.year()), unsigned(date.month()),
                       unsigned(date.day()), clock.hours().count(), clock.minutes().count(),
                       clock.seconds().count(), clock.subseconds().count());
}

}  // namespace platform
