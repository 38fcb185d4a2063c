#pragma once
// A polyline walked one segment at a time: n points give n - 1 Waypoints. When a segment runs out
// the walk steps to the next (or, backwards, the previous) one; it stops at either end.
#include "core/Waypoint.h"

#include <span>
#include <vector>

namespace Tamsel {

class CPathwayable {
public:
    CPathwayable(std::span<const Platform::Vec2> points, float speed);

    // Moves the current segment and takes its point. True while the walk goes on (also on the
    // frame it steps to another segment); false at the end it is heading for. A path of fewer than
    // two points never moves.
    bool Moving(float dt, bool isBackwards);
    // Back to segment 0; every segment at its start.
    void Reset();
    // Makes the segment whose midpoint is nearest to `curPos` (the first of equals) the current
    // one and returns it; nullptr for a path without segments.
    Waypoint* GetNearestPoint(Platform::Vec2 curPos);
    // Reset(), pick the nearest segment, and set its progress to the share of the segment that
    // lies between its start and `curPos` (clamped to 0..1; 0 on a segment of zero length).
    void SetProgress(Platform::Vec2 curPos);

    Platform::Vec2 Cur() const { return m_cur; }
    int CurrentIndex() const { return m_curIdx; }
    const std::vector<Waypoint>& WayPoints() const { return m_wayPoints; }

private:
    std::vector<Waypoint> m_wayPoints;
    int m_curIdx = 0;
    Platform::Vec2 m_cur;
};

}  // namespace Tamsel
