#pragma once
// One segment of a fade: the alpha (0 to 1) to reach or to add, and its timing.
#include "tween/TweenData.h"

namespace Tamsel::Tween {

struct FadeData {
    FERN_RECORD(FadeData)

    float m_alpha = 0.0f;
    TweenData m_tween;

    FadeData() = default;
    FadeData(float alpha, TweenData tween) : m_alpha(alpha), m_tween(tween) {}
    FadeData(float alpha, float duration, Easing ease, float delay)
        : m_alpha(alpha), m_tween(ease, TimeData(duration, delay)) {}
};

}  // namespace Tamsel::Tween
