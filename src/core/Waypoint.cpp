/*
 * Moves a point along a segment by linear interpolation over a clamped progress.
 */
#include "core/Waypoint.h"

#include "core/MathExtensions.h"

namespace Tamsel {

bool Waypoint::Moving(float dt, bool isBackwards) {
    const float direction = isBackwards ? -2.0f : 1.0f;
    const float p = m_progress + direction * m_speed * dt;
    const float clamped = MathExtensions::Clamp(p, 0.0f, 1.0f);
    m_cur = m_min + (m_max - m_min) * clamped;
    m_progress = clamped;
    // The unclamped p decides: progress 0.9 plus a step of 0.2 gives 1.1, so Cur lands on Max and
    // the answer is false.
    return p > 0.0f && p <= 1.0f;
}

void Waypoint::Reset() {
    m_progress = 0.0f;
    m_cur = m_min;
}

}  // namespace Tamsel
