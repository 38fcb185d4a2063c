#include "tween/Bounce.h"

namespace Tamsel::Tween {

float Bounce::In(float k) { return 1.0f - Out(1.0f - k); }

// The break points and hop centres are 1, 2 and 2.5 (and 1.5, 2.25, 2.625) divided by 2.75, as
// single-precision constants.
float Bounce::Out(float k) {
    if (k < 0.36363637f) return 7.5625f * k * k;
    if (k < 0.72727275f) {
        const float m = k - 0.54545456f;
        return 7.5625f * m * m + 0.75f;
    }
    if (k < 0.90909094f) {
        const float m = k - 0.8181818f;
        return 7.5625f * m * m + 0.9375f;
    }
    const float m = k - 0.95454544f;
    return 7.5625f * m * m + 0.984375f;
}

float Bounce::InOut(float k) {
    if (k < 0.5f) return 0.5f * (1.0f - Out(1.0f - 2.0f * k));
    return 0.5f * Out(2.0f * k - 1.0f) + 0.5f;
}

}  // namespace Tamsel::Tween
