#pragma once
// Pairs of floats.
#include "core/MathExtensions.h"
#include "platform/os/Types.h"

#include <array>

namespace Tamsel {

class PairExt {
public:
    static std::array<float, 2> ToFloats(Platform::Vec2 v) { return {v.x, v.y}; }
    // x and y clamped separately.
    static Platform::Vec2 ClampVec2(Platform::Vec2 v, Platform::Vec2 min, Platform::Vec2 max) {
        return {MathExtensions::Clamp(v.x, min.x, max.x), MathExtensions::Clamp(v.y, min.y, max.y)};
    }
};

}  // namespace Tamsel
