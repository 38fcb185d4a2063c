#pragma once
// How one segment of a tween runs: To or By, its easing, and its duration and delay ranges.
// Records are plain values; each keeps its own copy of its TimeData (a range clamps itself on
// first use, which gives the same result whether or not the data is shared).
#include "core/TimeData.h"
#include "tween/Easing.h"
#include "tween/TweenEnums.h"

namespace Tamsel::Tween {

struct TweenData {
    FERN_RECORD(TweenData)

    TweenType m_tweenType = TweenType::To;
    Easing m_easeType = Easing::Linear;
    TimeData m_timeData;

    TweenData() = default;
    TweenData(TweenType tweenType, Easing easeType, TimeData timeData)
        : m_tweenType(tweenType), m_easeType(easeType), m_timeData(timeData) {}
    TweenData(Easing easeType, TimeData timeData) : m_easeType(easeType), m_timeData(timeData) {}
    explicit TweenData(TimeData timeData) : m_timeData(timeData) {}
};

}  // namespace Tamsel::Tween
