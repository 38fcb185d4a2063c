#include "platform/os/Clock.h"

#include <chrono>

namespace Platform {
namespace {

// Taken when the library's statics are initialised, i.e. at process start.
const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();

}  // namespace

double Clock::RealtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

std::int32_t Clock::UtcNowSeconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now).count();
    // Truncation to 32 bits is what the stored throttles expect (valid until 2038).
    return static_cast<std::int32_t>(seconds);
}

std::string Clock::LocalDateTimeText() { return LocalDateTimeText(std::time(nullptr)); }

std::string Clock::LocalDateTimeText(std::time_t when) {
    std::tm local{};
    if (!localtime_r(&when, &local)) return "00-00-0000_00-00-00";
    char buffer[32];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%m-%d-%Y_%H-%M-%S", &local);
    return std::string(buffer, n);
}

}  // namespace Platform
