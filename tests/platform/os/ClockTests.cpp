#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <optional>

namespace Platform {
namespace {

// Runs with TZ set to `zone`, restoring the previous value afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (m_old) ::setenv("TZ", m_old->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> m_old;
};

TEST(Clock, LocalDateTimeTextIsMonthDayYearAndTimeWithoutSeparatorsThatBreakPaths) {
    ScopedTimeZone utc("UTC");
    const std::vector<std::pair<std::time_t, std::string>> cases = {
        {0, "01-01-1970_00-00-00"},
        {1703462709, "12-25-2023_00-05-09"},
        {951782400, "02-29-2000_00-00-00"},
        {2147483647, "01-19-2038_03-14-07"},
    };
    for (const auto& [when, text] : cases) EXPECT_EQ(Clock::LocalDateTimeText(when), text) << when;

    ScopedTimeZone ahead("XYZ-05:30");   // 5 h 30 min east of UTC
    EXPECT_EQ(Clock::LocalDateTimeText(0), "01-01-1970_05-30-00");
    const std::string now = Clock::LocalDateTimeText();
    const std::string form = "00-00-0000_00-00-00";   // '0' stands for any digit
    ASSERT_EQ(now.size(), form.size()) << now;
    for (std::size_t i = 0; i < form.size(); ++i)
        EXPECT_TRUE(form[i] == '0' ? std::isdigit(static_cast<unsigned char>(now[i])) != 0 : now[i] == form[i]) << now;
}

TEST(Clock, UtcSecondsAndRealtimeAdvance) {
    // Bounds from the same clock: std::time reads a coarser clock that can still show the
    // previous second just after the precise one has moved on.
    auto seconds = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    const std::int64_t before = seconds();
    const std::int32_t utc = Clock::UtcNowSeconds();
    const std::int64_t after = seconds();
    EXPECT_GE(utc, static_cast<std::int32_t>(before));
    EXPECT_LE(utc, static_cast<std::int32_t>(after));

    const double a = Clock::RealtimeSinceStartup();
    const double b = Clock::RealtimeSinceStartup();
    EXPECT_GE(a, 0.0);
    EXPECT_GE(b, a);
}

}  // namespace
}  // namespace Platform
