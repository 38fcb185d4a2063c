/*
 * Turns progress k into eased progress, without clamping k.
 */
#include "tween/Sinusoidal.h"

#include "tween/EasingMath.h"

#include <cmath>

namespace Tamsel::Tween {

using EasingMath::kPi;

float Sinusoidal::In(float k) { return 1.0f - std::cos(k * kPi * 0.5f); }

float Sinusoidal::Out(float k) { return std::sin(k * kPi * 0.5f); }

// Slow at both ends: 0.25 gives about 0.146, 0.75 about 0.854.
float Sinusoidal::InOut(float k) { return 0.5f * (1.0f - std::cos(k * kPi)); }

}  // namespace Tamsel::Tween
