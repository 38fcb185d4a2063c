/*
 * Computes cubic curves that go from 0 at k = 0 to 1 at k = 1; In dips below 0, Out rises above 1
 * and InOut does both.
 */
#include "tween/Back.h"

namespace Tamsel::Tween {

const float Back::s = 1.70158f;
const float Back::s2 = 2.5949094f;

float Back::In(float k) { return k * k * ((s + 1.0f) * k - s); }

float Back::Out(float k) {
    const float m = k - 1.0f;
    return m * m * ((s + 1.0f) * m + s) + 1.0f;
}

float Back::InOut(float k) {
    const float j = 2.0f * k;
    // Both halves give 0.5 at j = 1, so the curve has no jump there.
    if (j < 1.0f) return 0.5f * j * j * ((s2 + 1.0f) * j - s2);
    const float m = j - 2.0f;
    return 0.5f * (m * m * ((s2 + 1.0f) * m + s2) + 2.0f);
}

}  // namespace Tamsel::Tween
