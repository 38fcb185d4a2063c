/*
 * Hands progress t to the static function of the curve class that the easing selects and passes
 * the result back as it is. It keeps no state, so calls are independent of each other and of their
 * order.
 */
#include "tween/CEasings.h"

#include "tween/Back.h"
#include "tween/Bounce.h"
#include "tween/Circular.h"
#include "tween/Cubic.h"
#include "tween/Exponential.h"
#include "tween/Quadratic.h"
#include "tween/Quartic.h"
#include "tween/Quintic.h"

namespace Tamsel::Tween {

// A new enumerator needs its own case here; without one its tweens run linearly, with no error.
float CEasings::GetEasing(float t, Easing easeType) {
    switch (easeType) {
        case Easing::Linear: return t;
        case Easing::InQuad: return Quadratic::In(t);
        case Easing::OutQuad: return Quadratic::Out(t);
        case Easing::InOutQuad: return Quadratic::InOut(t);
        case Easing::InCubic: return Cubic::In(t);
        case Easing::OutCubic: return Cubic::Out(t);
        case Easing::InOutCubic: return Cubic::InOut(t);
        case Easing::InQuart: return Quartic::In(t);
        case Easing::OutQuart: return Quartic::Out(t);
        case Easing::InOutQuart: return Quartic::InOut(t);
        case Easing::InExpo: return Exponential::In(t);
        case Easing::OutExpo: return Exponential::Out(t);
        case Easing::InOutExpo: return Exponential::InOut(t);
        case Easing::InCirc: return Circular::In(t);
        case Easing::OutCirc: return Circular::Out(t);
        case Easing::InOutCirc: return Circular::InOut(t);
        case Easing::InQuint: return Quintic::In(t);
        case Easing::OutQuint: return Quintic::Out(t);
        case Easing::InOutQuint: return Quintic::InOut(t);
        // At t = 0.25 this is 1 - Out(0.75); Out takes its third hop and gives about 0.9727, so
        // the result is about 0.0273.
        case Easing::InBounce: return Bounce::In(t);
        case Easing::OutBounce: return Bounce::Out(t);
        case Easing::InOutBounce: return Bounce::InOut(t);
        // The Back curves overshoot, so callers must accept results outside 0 to 1.
        case Easing::InBack: return Back::In(t);
        case Easing::OutBack: return Back::Out(t);
        case Easing::InOutBack: return Back::InOut(t);
    }
    // Reached by numbers outside 0 to 24, which scene loading keeps: easing 25 at t = 0.3 gives
    // 0.3.
    return t;
}

}  // namespace Tamsel::Tween
