#pragma once
// Strict number parsing for the runner's flags and script steps: the whole text must be a
// finite number, nothing before or after it.
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace Fernlark::Runner {

inline std::optional<int> ParseIntText(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    if (text.empty()) return std::nullopt;
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

inline std::optional<float> ParseFloatText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // from_chars rejects a leading '+'; accept it, people write "+1.5".
    if (text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace Fernlark::Runner
