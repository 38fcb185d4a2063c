/*
 * Computes easing values from arcs of a circle.
 */
#include "tween/Circular.h"

#include <cmath>

namespace Tamsel::Tween {

// In(0.6) is 1 - 0.8 = 0.2. A k above 1 makes the root's argument negative and the result NaN.
float Circular::In(float k) { return 1.0f - std::sqrt(1.0f - k * k); }

float Circular::Out(float k) {
    const float m = k - 1.0f;
    return std::sqrt(1.0f - m * m);
}

float Circular::InOut(float k) {
    const float j = 2.0f * k;
    // Both halves meet at 0.5: k 0.3 gives 0.1, k 0.7 gives 0.9.
    if (j < 1.0f) return -0.5f * (std::sqrt(1.0f - j * j) - 1.0f);
    const float m = j - 2.0f;
    return 0.5f * (std::sqrt(1.0f - m * m) + 1.0f);
}

}  // namespace Tamsel::Tween
