#pragma once
// One straight segment from Min to Max and the point Cur on it. Progress (0..1) grows by
// speed x dt going forwards and shrinks twice as fast going backwards.
#include "platform/os/Types.h"

namespace Tamsel {

class Waypoint {
public:
    Waypoint(Platform::Vec2 start, Platform::Vec2 end, float speed) : m_speed(speed), m_cur(start), m_min(start), m_max(end) {}

    // Advances Progress and places Cur; true while the unclamped progress p is in (0, 1].
    bool Moving(float dt, bool isBackwards);
    // Progress 0, Cur at the start.
    void Reset();

    Platform::Vec2 Mid() const { return (m_min + m_max) * 0.5f; }
    Platform::Vec2 Cur() const { return m_cur; }
    void SetCur(Platform::Vec2 cur) { m_cur = cur; }
    Platform::Vec2 Min() const { return m_min; }
    void SetMin(Platform::Vec2 min) { m_min = min; }
    Platform::Vec2 Max() const { return m_max; }
    void SetMax(Platform::Vec2 max) { m_max = max; }
    float Progress() const { return m_progress; }
    void SetProgress(float progress) { m_progress = progress; }

    float m_speed = 0.0f;

private:
    Platform::Vec2 m_cur;
    Platform::Vec2 m_min;
    Platform::Vec2 m_max;
    float m_progress = 0.0f;
};

}  // namespace Tamsel
