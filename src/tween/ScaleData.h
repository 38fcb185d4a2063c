#pragma once
// One segment of a scale tween: the x and y scale to reach or to add, and its timing.
#include "platform/os/Types.h"
#include "tween/TweenData.h"

namespace Tamsel::Tween {

struct ScaleData {
    FERN_RECORD(ScaleData)

    Platform::Vec2 m_scale;
    TweenData m_tween;

    ScaleData() = default;
    ScaleData(Platform::Vec2 scale, TweenData tween) : m_scale(scale), m_tween(tween) {}
    ScaleData(Platform::Vec2 scale, float duration, Easing ease, float delay)
        : m_scale(scale), m_tween(ease, TimeData(duration, delay)) {}
};

}  // namespace Tamsel::Tween
