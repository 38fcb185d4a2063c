#pragma once
// Maps an Easing number to its curve. Pure, allocation-free, a single switch.
#include "tween/Easing.h"

namespace Tamsel::Tween {

class CEasings {
public:
    // The curve of `easeType` at `t` (not clamped). Linear and every number without a curve
    // return t unchanged.
    static float GetEasing(float t, Easing easeType);
};

}  // namespace Tamsel::Tween
