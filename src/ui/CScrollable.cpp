/*
 * Moves one coordinate of a target, by drag deltas while a scroll is under way and by its
 * remaining velocity afterwards. OnScroll changes the position between updates; UpdateScroll
 * derives the velocity from that movement, then uses it to coast once the scroll has ended.
 */
#include "ui/CScrollable.h"

#include "core/ElementRectExt.h"
#include "core/MathExtensions.h"
#include "platform/scene/RuntimeError.h"
#include "platform/scene/SceneObject.h"

#include <cmath>
#include <string>

namespace Tamsel::UI {

using Platform::ElementRect;
using Platform::Vec2;

CScrollable::CScrollable(ElementRect& target, SwipeAxis axis, Vec2 limit)
    : CScrollable(target, static_cast<int>(axis), limit) {}

CScrollable::CScrollable(ElementRect& target, int axis, Vec2 limit)
    : m_target(&target.Owner()), m_axisInt(axis), m_limit(limit), m_prevPos(target.AnchoredPosition()) {
    // Coord and SetCoord treat any non-zero axis as y, so without this check an axis of 2 would
    // scroll vertically.
    if (axis != 0 && axis != 1)
        FERN_THROW("CScrollable: axis " + std::to_string(axis) + " is neither 0 (horizontal) nor 1 (vertical)");
}

ElementRect* CScrollable::Target() const {
    Platform::SceneObject* o = m_target.Get();
    return o ? &o->Rect() : nullptr;
}

float CScrollable::ClampToLimit(float v) const { return MathExtensions::Clamp(v, m_limit.x, m_limit.y); }

void CScrollable::OnBeginScroll() { m_scrolling = true; }

void CScrollable::OnEndScroll() { m_scrolling = false; }

void CScrollable::OnScroll(Vec2 delta) {
    ElementRect* rt = Target();
    if (!rt) return;
    const Vec2 scaled = ElementRectExt::GetScaledPos(*rt, delta);
    Vec2 p = rt->AnchoredPosition();
    SetCoord(p, ClampToLimit(Coord(p) + Coord(scaled)));
    rt->SetAnchoredPosition(p);
}

void CScrollable::UpdateScroll(float dt) {
    ElementRect* rt = Target();
    if (!rt) return;
    Vec2 p = rt->AnchoredPosition();
    if (m_scrolling) {
        // A frame without time (dt 0) measures nothing; dividing by it would turn the velocity
        // into NaN and, after the release, the position too.
        if (dt > 0.0f) {
            const Vec2 measured = (p - m_prevPos) / dt;
            // Blends towards the measured speed to smooth out jerky frames: from 0, a measured 500
            // at dt 0.02 gives 500 * 0.04 = 20. The clamp prevents overshoot when dt exceeds 0.5.
            m_velocity += (measured - m_velocity) * MathExtensions::Clamp(2.0f * dt, 0.0f, 1.0f);
        }
    } else {
        // The power makes the decay independent of frame rate: half a second multiplies by 0.01,
        // in one step or in several.
        float v = Coord(m_velocity) * std::pow(m_decelerationRate, dt);
        if (std::fabs(v) < kStopSpeed) v = 0.0f;
        SetCoord(m_velocity, v);
        // Also when v is 0: a position outside limits that were changed is brought back.
        SetCoord(p, ClampToLimit(Coord(p) + v * dt));
        rt->SetAnchoredPosition(p);
    }
    // Read back after any clamping, so the next measurement starts from the target's actual
    // position.
    m_prevPos = rt->AnchoredPosition();
}

}  // namespace Tamsel::UI
