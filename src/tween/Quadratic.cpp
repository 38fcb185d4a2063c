/*
 * Computes easing values from second powers.
 */
#include "tween/Quadratic.h"

namespace Tamsel::Tween {

float Quadratic::In(float k) { return k * k; }

float Quadratic::Out(float k) { return k * (2.0f - k); }

float Quadratic::InOut(float k) {
    const float j = 2.0f * k;
    if (j < 1.0f) return 0.5f * j * j;
    // Continues from 0.5 at j 1 up to 1 at j 2; k 0.75 gives 0.875.
    return -0.5f * ((j - 1.0f) * (j - 3.0f) - 1.0f);
}

}  // namespace Tamsel::Tween
