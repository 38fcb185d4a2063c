/*
 * Moves a position along a chain of segments, one per pair of neighbouring points. Moving advances
 * the current segment and steps to the next or previous one when it ends, while SetProgress picks
 * the segment whose middle is nearest to a position. Both work through m_curIdx, which stays
 * within the list whenever there are segments.
 */
#include "core/CPathwayable.h"

#include "core/MathExtensions.h"

namespace Tamsel {

CPathwayable::CPathwayable(std::span<const Platform::Vec2> points, float speed) {
    if (!points.empty()) m_cur = points[0];
    for (std::size_t i = 0; i + 1 < points.size(); ++i) m_wayPoints.emplace_back(points[i], points[i + 1], speed);
}

bool CPathwayable::Moving(float dt, bool isBackwards) {
    if (m_wayPoints.empty()) return false;
    Waypoint& segment = m_wayPoints[static_cast<std::size_t>(m_curIdx)];
    const bool running = segment.Moving(dt, isBackwards);
    m_cur = segment.Cur();
    if (running) return true;
    if (isBackwards) {
        if (m_curIdx == 0) return false;
        --m_curIdx;
        return true;
    }
    if (m_curIdx == static_cast<int>(m_wayPoints.size()) - 1) return false;
    ++m_curIdx;
    return true;
}

void CPathwayable::Reset() {
    m_curIdx = 0;
    for (auto& segment : m_wayPoints) segment.Reset();
}

Waypoint* CPathwayable::GetNearestPoint(Platform::Vec2 curPos) {
    if (m_wayPoints.empty()) return nullptr;
    int best = 0;
    float bestDistance = Platform::Vec2::Distance(curPos, m_wayPoints[0].Mid());
    for (std::size_t i = 1; i < m_wayPoints.size(); ++i) {
        const float d = Platform::Vec2::Distance(curPos, m_wayPoints[i].Mid());
        // Strictly smaller, so the earlier of two equally near segments is kept.
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    m_curIdx = best;
    return &m_wayPoints[static_cast<std::size_t>(best)];
}

void CPathwayable::SetProgress(Platform::Vec2 curPos) {
    // Reset must come first, as it sets m_curIdx to 0 and would undo the segment chosen below.
    Reset();
    Waypoint* segment = GetNearestPoint(curPos);
    if (!segment) return;
    const float length = Platform::Vec2::Distance(segment->Min(), segment->Max());
    // A segment of no length gives 0 instead of a division by zero. On one from (0, 0) to (10, 0),
    // a position of (14, 0) gives 1.4, clamped to 1 below.
    const float progress = length > 0.0f ? Platform::Vec2::Distance(curPos, segment->Min()) / length : 0.0f;
    segment->SetProgress(MathExtensions::Clamp(progress, 0.0f, 1.0f));
}

}  // namespace Tamsel
