#pragma once
// Timing of a tween: a duration range and a delay range, in seconds.
#include "core/RangeData.h"

namespace Tamsel {

struct TimeData {
    FERN_RECORD(TimeData)

    RangeData m_duration;
    RangeData m_delay;

    TimeData() = default;
    explicit TimeData(float duration) : m_duration(duration), m_delay(0.0f) {}
    TimeData(float duration, float delay) : m_duration(duration), m_delay(delay) {}
    explicit TimeData(RangeData duration) : m_duration(duration), m_delay(0.0f) {}
    TimeData(RangeData duration, RangeData delay) : m_duration(duration), m_delay(delay) {}
};

}  // namespace Tamsel
