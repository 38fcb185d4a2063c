/*
 * Computes easing values from a sine of period 0.4 whose amplitude changes by powers of two.
 */
#include "tween/Elastic.h"

#include "tween/EasingMath.h"

#include <cmath>

namespace Tamsel::Tween {

using EasingMath::Approximately;
using EasingMath::kPi;
using EasingMath::Pow2;

float Elastic::In(float k) {
    // The formula alone gives about -0.001 at k 0, so the end is set exactly.
    if (Approximately(k, 0.0f)) return 0.0f;
    if (Approximately(k, 1.0f)) return 1.0f;
    const float m = k - 1.0f;
    return Pow2(10.0f * m) * std::sin((m - 0.1f) * (-2.0f * kPi) / 0.4f);
}

float Elastic::Out(float k) {
    if (Approximately(k, 0.0f)) return 0.0f;
    // Here the formula would end at about 1.001.
    if (Approximately(k, 1.0f)) return 1.0f;
    return Pow2(-10.0f * k) * std::sin((k - 0.1f) * (2.0f * kPi) / 0.4f) + 1.0f;
}

// No end tests here: the curve is used as it comes out of the formula.
float Elastic::InOut(float k) {
    const float j = 2.0f * k;
    const float m = j - 1.0f;
    // At m 0 both branches give 0.5, so the halves join without a step.
    if (j < 1.0f) return -0.5f * Pow2(10.0f * m) * std::sin((m - 0.1f) * (2.0f * kPi) / 0.4f);
    return 0.5f * Pow2(-10.0f * m) * std::sin((m - 0.1f) * (2.0f * kPi) / 0.4f) + 1.0f;
}

}  // namespace Tamsel::Tween
