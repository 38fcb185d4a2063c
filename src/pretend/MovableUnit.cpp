/*
 * Moves a rectangle along a path, one step per Move call, and at the end either stays there or
 * starts again, depending on m_shouldLoop.
 */
#include "pretend/MovableUnit.h"

#include "platform/scene/ElementRect.h"

namespace Tamsel::Pretend {

MovableUnit::MovableUnit(Platform::ElementRect& rect, std::span<const Platform::Vec2> points, float speed, bool shouldLoop)
    : m_rect(&rect), m_pathway(points, speed), m_shouldLoop(shouldLoop) {
    m_pathway.SetProgress(rect.AnchoredPosition());
}

void MovableUnit::Move(float dt) {
    if (m_pathway.WayPoints().empty()) return;
    if (m_ended) {
        if (!m_shouldLoop) return;
        // The path restarts from its first point on the frame after it ended.
        m_ended = false;
        m_pathway.Reset();
        m_rect->SetAnchoredPosition(m_pathway.WayPoints().front().Min());
        return;
    }
    const bool moving = m_pathway.Moving(dt, false);
    m_rect->SetAnchoredPosition(m_pathway.Cur());
    // The last position is already written, so a looping unit shows the path's end before the next
    // call jumps to the start.
    if (!moving) m_ended = true;
}

}  // namespace Tamsel::Pretend
