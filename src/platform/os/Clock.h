#pragma once
// Wall-clock and monotonic time. Animation never uses these (it takes the frame's dt); they serve
// diagnostics, download throttles (UTC seconds) and file names (local date and time).
#include <cstdint>
#include <ctime>
#include <string>

namespace Platform {

class Clock {
public:
    // Seconds since the process started, from a monotonic clock.
    static double RealtimeSinceStartup();
    // Whole seconds since 1970-01-01 00:00 UTC, truncated to 32 bits.
    static std::int32_t UtcNowSeconds();
    // Local date and time, one-second resolution, safe in file names: "12-24-2026_18-05-09"
    // (month-day-year_hours-minutes-seconds, zero-padded, 24-hour clock).
    static std::string LocalDateTimeText();
    static std::string LocalDateTimeText(std::time_t when);
};

}  // namespace Platform
