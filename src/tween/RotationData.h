#pragma once
// One segment of a rotation: the angle about the screen normal in degrees, and its timing.
#include "tween/TweenData.h"

namespace Tamsel::Tween {

struct RotationData {
    FERN_RECORD(RotationData)

    float m_rotation = 0.0f;
    TweenData m_tween;

    RotationData() = default;
    RotationData(float rotation, TweenData tween) : m_rotation(rotation), m_tween(tween) {}
    RotationData(float rotation, float duration, Easing ease, float delay)
        : m_rotation(rotation), m_tween(ease, TimeData(duration, delay)) {}
};

}  // namespace Tamsel::Tween
