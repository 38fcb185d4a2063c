/*
 * Computes easing values from powers of two, with the ends the formulas miss set by hand.
 */
#include "tween/Exponential.h"

#include "tween/EasingMath.h"

namespace Tamsel::Tween {

using EasingMath::Approximately;
using EasingMath::Pow2;

float Exponential::In(float k) {
    // 2 to the power -10 is about 0.001, not 0. At k 1 the formula already gives 1, so that end
    // needs no test.
    if (Approximately(k, 0.0f)) return 0.0f;
    return Pow2(10.0f * (k - 1.0f));
}

float Exponential::Out(float k) {
    if (Approximately(k, 1.0f)) return 1.0f;
    return 1.0f - Pow2(-10.0f * k);
}

float Exponential::InOut(float k) {
    if (Approximately(k, 0.0f)) return 0.0f;
    if (Approximately(k, 1.0f)) return 1.0f;
    const float j = 2.0f * k;
    if (j < 1.0f) return 0.5f * Pow2(10.0f * (j - 1.0f));
    // For k 0.75, j is 1.5 and the result 0.984375.
    return 0.5f * (2.0f - Pow2(-10.0f * (j - 1.0f)));
}

}  // namespace Tamsel::Tween
