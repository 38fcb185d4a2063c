#pragma once
// Shared arithmetic of the easing curves, all in single precision.
#include <algorithm>
#include <cmath>
#include <limits>

namespace Tamsel::Tween::EasingMath {

inline constexpr float kPi = 3.1415927f;

// |a - b| < max(1e-6 x max(|a|, |b|), 8 x the smallest positive float).
inline bool Approximately(float a, float b) {
    const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

inline float Pow2(float exponent) { return std::exp2(exponent); }

}  // namespace Tamsel::Tween::EasingMath
