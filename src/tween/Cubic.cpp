/*
 * Computes easing values from third powers.
 */
#include "tween/Cubic.h"

namespace Tamsel::Tween {

float Cubic::In(float k) { return k * k * k; }

float Cubic::Out(float k) {
    const float m = k - 1.0f;
    return m * m * m + 1.0f;
}

float Cubic::InOut(float k) {
    const float j = 2.0f * k;
    if (j < 1.0f) return 0.5f * j * j * j;
    // Shifts the second half to run from -1 to 0: k 0.75 gives m -0.5 and 0.9375.
    const float m = j - 2.0f;
    return 0.5f * (m * m * m + 2.0f);
}

}  // namespace Tamsel::Tween
