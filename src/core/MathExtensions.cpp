/*
 * Holds stateless helpers for random draws, nearest points, angles, rounding and time text. The
 * two random list builders take one generator from GetRandom and use it for the whole list, so
 * nothing carries over between calls. GetUniqueRandomValueArr only forwards to
 * GetUniqueRandomValue.
 */
#include "core/MathExtensions.h"

#include "platform/os/Guid.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace Tamsel {

Platform::Random MathExtensions::GetRandom() {
    return Platform::Random(Platform::Guid::Hash32(Platform::Guid::NewText()));
}

Platform::Vec2 MathExtensions::GetNearestPointf(Platform::Vec2 candidate, std::span<const Platform::Vec2> list) {
    if (list.empty()) return candidate;
    Platform::Vec2 best = list[0];
    float bestDistance = Platform::Vec2::Distance(candidate, best);
    for (std::size_t i = 1; i < list.size(); ++i) {
        const float d = Platform::Vec2::Distance(candidate, list[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = list[i];
        }
    }
    return best;
}

Vec2Int MathExtensions::GetNearestPointi(Vec2Int candidate, std::span<const Vec2Int> list) {
    if (list.empty()) return candidate;
    Vec2Int best = list[0];
    float bestDistance = Vec2Int::Distance(candidate, best);
    for (std::size_t i = 1; i < list.size(); ++i) {
        const float d = Vec2Int::Distance(candidate, list[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = list[i];
        }
    }
    return best;
}

float MathExtensions::AngleBetween(float x, float y, float angleOffset) {
    float a = std::atan2(y, x) * 57.29578f + angleOffset;
    // With no offset atan2 stays within -180 to 180, so one added turn is enough: (0, -1) gives
    // about -90, then 270. The fmod trims larger sums, such as 180 + 200 to 20.
    if (a < 0.0f) a += 360.0f;
    return std::fmod(a, 360.0f);
}

float MathExtensions::ClampAngle(float angle, float min, float max) {
    // The wrap comes before the clamp, so -30 with limits 0 and 90 becomes 330 and ends at 90, not
    // 0.
    if (angle < 0.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return Clamp(angle, min, max);
}

std::vector<int> MathExtensions::GetRandomValue(int min, int max, int count) {
    std::vector<int> values;
    // Must precede reserve, where a negative count cast to size_t would become a huge request.
    if (count <= 0) return values;
    values.reserve(static_cast<std::size_t>(count));
    Platform::Random random = GetRandom();
    for (int i = 0; i < count; ++i) values.push_back(random.Range(min, max));
    return values;
}

std::vector<int> MathExtensions::GetUniqueRandomValue(int min, int max, int count, std::span<const int> exception) {
    count = Clamp(count, 0, std::max(max, 0));
    const std::unordered_set<int> excluded(exception.begin(), exception.end());
    // How many values the range can give at all; asking for more would never finish.
    long long admissible = std::max(0LL, static_cast<long long>(max) - min);
    for (int e : excluded)
        if (e >= min && e < max) --admissible;
    // For min 0, max 5, count 10 and exception {1, 1, 7}: count is clamped to 5, the set subtracts
    // 1 once, 7 lies outside the range, so wanted is 4.
    const int wanted = static_cast<int>(std::min<long long>(count, admissible));

    std::vector<int> values;
    values.reserve(static_cast<std::size_t>(wanted));
    std::unordered_set<int> taken;
    Platform::Random random = GetRandom();
    // Draws again on a hit in either set, so redraws become more frequent as the free values run
    // out.
    while (static_cast<int>(values.size()) < wanted) {
        const int v = random.Range(min, max);
        if (excluded.contains(v) || taken.contains(v)) continue;
        taken.insert(v);
        values.push_back(v);
    }
    return values;
}

std::vector<int> MathExtensions::GetUniqueRandomValueArr(int min, int max, int count, std::span<const int> exception) {
    return GetUniqueRandomValue(min, max, count, exception);
}

float MathExtensions::Round(float f) {
    const float x = f * 100.0f;
    const float lower = std::floor(x);
    float r;
    // Only ties need this branch, because std::round would send them away from zero. It holds
    // below zero too: -0.125 gives x = -12.5, lower = -13 (odd), so r = -12.
    if (x - lower == 0.5f)
        r = std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
    else
        r = std::round(x);
    return r / 100.0f;
}

std::string MathExtensions::SecToString(int sec) {
    const int minutes = (sec % 3600) / 60;
    // The remainder keeps the sign of sec, so -65 gives "-1:-05".
    const int seconds = sec % 60;
    std::string text = std::to_string(minutes) + ":";
    const int absSeconds = seconds < 0 ? -seconds : seconds;
    if (seconds < 0) text += "-";
    if (absSeconds < 10) text += "0";
    text += std::to_string(absSeconds);
    return text;
}

}  // namespace Tamsel
