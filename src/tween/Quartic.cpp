/*
 * Computes easing values from fourth powers.
 */
#include "tween/Quartic.h"

namespace Tamsel::Tween {

float Quartic::In(float k) { return k * k * k * k; }

float Quartic::Out(float k) {
    const float m = k - 1.0f;
    return 1.0f - m * m * m * m;
}

float Quartic::InOut(float k) {
    const float j = 2.0f * k;
    if (j < 1.0f) return 0.5f * j * j * j * j;
    const float m = j - 2.0f;
    // The even power makes m's sign vanish, hence the subtraction: k 0.75 gives m -0.5 and
    // 0.96875.
    return -0.5f * (m * m * m * m - 2.0f);
}

}  // namespace Tamsel::Tween
