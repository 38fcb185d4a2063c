#pragma once
// Random, clamping, angle and rounding helpers. Every random function draws from a generator of
// its own, made by GetRandom(), so no random state is shared.
#include "core/Vec2Int.h"
#include "platform/os/Random.h"
#include "platform/os/Types.h"

#include <span>
#include <string>
#include <vector>

namespace Tamsel {

class MathExtensions {
public:
    // A new generator seeded with the hash of a freshly made GUID.
    static Platform::Random GetRandom();

    template <class T>
    static T Clamp(T val, T lower, T upper) {
        if (val < lower) return lower;
        if (val > upper) return upper;
        return val;
    }

    // The element nearest to `candidate`, scanning from element 0 and replacing only on a strictly
    // smaller distance. An empty list gives `candidate` itself.
    static Platform::Vec2 GetNearestPointf(Platform::Vec2 candidate, std::span<const Platform::Vec2> list);
    static Vec2Int GetNearestPointi(Vec2Int candidate, std::span<const Vec2Int> list);

    // Angle of (x, y) in degrees plus `angleOffset`, brought into [0, 360).
    static float AngleBetween(float x, float y, float angleOffset = 0.0f);
    // One turn added below 0 or taken off above 360, then clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);

    template <class T>
    static T Flip(T i) {
        return -i;
    }
    template <class T>
    static bool IsWithin(T val, T lower, T upper) {
        return lower <= val && val <= upper;
    }

    // `count` integers, each uniform in [min, max), from one generator.
    static std::vector<int> GetRandomValue(int min, int max, int count);
    // `count` (clamped to [0, max]) distinct integers from [min, max) that are not in `exception`,
    // in the order they were drawn. When the range holds fewer admissible values than asked for,
    // all of them are returned instead of drawing for ever.
    static std::vector<int> GetUniqueRandomValue(int min, int max, int count, std::span<const int> exception = {});
    static std::vector<int> GetUniqueRandomValueArr(int min, int max, int count, std::span<const int> exception = {});

    // Two decimals; an exact tie goes to the even hundredth (0.125 -> 0.12, 0.375 -> 0.38).
    static float Round(float f);
    // "m:ss" of the minutes within the hour and the seconds: 3725 -> "2:05", 59 -> "0:59".
    static std::string SecToString(int sec);
};

}  // namespace Tamsel
