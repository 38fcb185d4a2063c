#pragma once
// One segment of a move: the anchored position to reach (To) or to add (By), and its timing.
#include "platform/os/Types.h"
#include "tween/TweenData.h"

namespace Tamsel::Tween {

struct MoveData {
    FERN_RECORD(MoveData)

    Platform::Vec2 m_pos;
    TweenData m_tween;

    MoveData() = default;
    MoveData(Platform::Vec2 pos, TweenData tween) : m_pos(pos), m_tween(tween) {}
    MoveData(Platform::Vec2 pos, float duration, TweenType tweenType, Easing ease, float delay)
        : m_pos(pos), m_tween(tweenType, ease, TimeData(duration, delay)) {}
    // The duration is drawn from `range` each time the segment starts; no delay.
    MoveData(Platform::Vec2 pos, RangeData range, TweenType tweenType, Easing ease)
        : m_pos(pos), m_tween(tweenType, ease, TimeData(range)) {}
};

}  // namespace Tamsel::Tween
