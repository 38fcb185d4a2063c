/*
 * Runs one segment through two timers, the delay first and then the duration, with at most one of
 * them present between calls. Every constructor goes through Init, which ends in Replay, so a new
 * segment is ready to advance. Lerping moves time on and calls Lerp to write the values; once both
 * timers are empty it returns false until the next Replay.
 */
#include "tween/TweenLerpData.h"

#include "tween/CEasings.h"

#include <algorithm>

namespace Tamsel::Tween {

TweenLerpData::TweenLerpData(std::vector<float> start, std::vector<float> end, const TweenData& tweenData) {
    Init(std::move(start), std::move(end), tweenData);
}

TweenLerpData::TweenLerpData(std::vector<float> start, std::vector<float> end, float duration, float delay) {
    Init(std::move(start), std::move(end), TweenData(TimeData(duration, delay)));
}

TweenLerpData::TweenLerpData(Platform::Vec2 start, Platform::Vec2 end, float duration, float delay) {
    Init({start.x, start.y}, {end.x, end.y}, TweenData(TimeData(duration, delay)));
}

TweenLerpData::TweenLerpData(float start, float end, const TweenData& tweenData) {
    Init({start}, {end}, tweenData);
}

TweenLerpData::TweenLerpData(float start, float end, const TimeData& timeData) {
    Init({start}, {end}, TweenData(timeData));
}

TweenLerpData::TweenLerpData(float start, float end, float duration, float delay) {
    Init({start}, {end}, TweenData(TimeData(duration, delay)));
}

void TweenLerpData::Init(std::vector<float> start, std::vector<float> end, const TweenData& tweenData) {
    m_start = std::move(start);
    m_end = std::move(end);
    m_tweenData = tweenData;
    Replay();
}

void TweenLerpData::Replay() {
    m_values = m_start;
    // Only the delay is drawn here. The duration is drawn when the delay ends, so a replay draws
    // both again.
    m_delayTimer.emplace(m_tweenData.m_timeData.m_delay.GetRand());
    m_lerpTimer.reset();
}

bool TweenLerpData::Lerping(float dt) {
    if (m_delayTimer) {
        if (m_delayTimer->UpdateTimer(dt)) return true;
        // The delay is over: the time past it is dropped and this update does not interpolate.
        m_lerpTimer.emplace(m_tweenData.m_timeData.m_duration.GetRand());
        m_delayTimer.reset();
        return true;
    }
    if (m_lerpTimer) {
        m_lerpTimer->UpdateTimer(dt);
        // 0.2 of a 0.8 maximum gives 0.25. Exactly 1 still interpolates and returns true; the
        // segment ends only above 1.
        const float p = m_lerpTimer->GetCurrentTime() / m_lerpTimer->Data().Max();
        if (p > 1.0f) {
            m_lerpTimer.reset();
            return false;
        }
        Lerp(p);
        return true;
    }
    return false;
}

void TweenLerpData::Lerp(float percentage) {
    float e = CEasings::GetEasing(percentage, m_tweenData.m_easeType);
    // The clamp hides the overshoot of Back curves. Written so that a NaN (0 / 0 from a zero
    // duration advanced by a zero dt) becomes 0 too, rather than reaching the element.
    if (!(e >= 0.0f)) e = 0.0f;
    if (e > 1.0f) e = 1.0f;
    // The shortest array sets the limit, because SetValues and the constructors accept arrays of
    // differing lengths.
    const std::size_t n = std::min({m_values.size(), m_start.size(), m_end.size()});
    // From 10 to 30 with e = 0.25 this gives 15.
    for (std::size_t i = 0; i < n; ++i) m_values[i] = m_start[i] + e * (m_end[i] - m_start[i]);
}

void TweenLerpData::Done() {
    m_lerpTimer.reset();
    m_delayTimer.reset();
    m_values = m_end;
}

void TweenLerpData::Swap() {
    const std::size_t n = std::min(m_start.size(), m_end.size());
    // Leaves m_values alone, so a Replay must follow before they show the new start.
    for (std::size_t i = 0; i < n; ++i) std::swap(m_start[i], m_end[i]);
}

}  // namespace Tamsel::Tween
