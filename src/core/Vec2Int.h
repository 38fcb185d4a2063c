#pragma once
// A pair of 32-bit integers (a pixel or grid point).
#include <cmath>
#include <cstdint>

namespace Tamsel {

struct Vec2Int {
    std::int32_t x = 0;
    std::int32_t y = 0;
    constexpr Vec2Int() = default;
    constexpr Vec2Int(std::int32_t px, std::int32_t py) : x(px), y(py) {}
    constexpr bool operator==(const Vec2Int&) const = default;
    static float Distance(Vec2Int a, Vec2Int b) {
        const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy));
    }
};

}  // namespace Tamsel
