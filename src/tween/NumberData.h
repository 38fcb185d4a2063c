#pragma once
// A counting tween shown on a label: from one number to another with an easing and timing.
#include "tween/TweenData.h"

namespace Tamsel::Tween {

struct NumberData {
    FERN_RECORD(NumberData)

    float m_from = 0.0f;
    float m_to = 0.0f;
    Easing m_easeType = Easing::Linear;
    TimeData m_timeData;

    NumberData() = default;
    NumberData(float from, float to, Easing easeType, TimeData time)
        : m_from(from), m_to(to), m_easeType(easeType), m_timeData(time) {}
};

}  // namespace Tamsel::Tween
