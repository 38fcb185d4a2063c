#pragma once
// A one-axis scroller for lists: follows the finger while a drag is under way (measuring its
// velocity), then coasts with exponential deceleration; the scrolled coordinate always stays
// within its limits. The owner forwards its swipe listeners to OnBeginScroll / OnScroll /
// OnEndScroll and calls UpdateScroll once per frame.
//
// Positions are the target's anchored position in layout units; velocities are layout units per
// second. Update and scroll calls allocate nothing.
#include "platform/os/Types.h"
#include "platform/scene/Object.h"
#include "ui/SwipeAxis.h"

namespace Platform {
class ElementRect;
class SceneObject;
}  // namespace Platform

namespace Tamsel::UI {

class CScrollable {
public:
    // The velocity falls to this fraction in one second of coasting.
    static constexpr float kDecelerationRate = 0.0001f;
    // Coasting stops below this speed (units per second).
    static constexpr float kStopSpeed = 1.0f;

    // `limit` is (minimum, maximum) of the scrolled coordinate. An axis other than Horizontal (0)
    // or Vertical (1) is a programming error and throws.
    CScrollable(Platform::ElementRect& target, SwipeAxis axis, Platform::Vec2 limit);
    CScrollable(Platform::ElementRect& target, int axis, Platform::Vec2 limit);

    void OnBeginScroll();
    // `delta` in screen pixels; converted to layout units through the target's root scale.
    void OnScroll(Platform::Vec2 delta);
    void OnEndScroll();

    void UpdateScroll(float dt);

    Platform::Vec2 GetVelocity() const { return m_velocity; }
    bool IsScrolling() const { return m_scrolling; }
    Platform::Vec2 Limit() const { return m_limit; }
    void SetLimit(Platform::Vec2 limit) { m_limit = limit; }
    int AxisInt() const { return m_axisInt; }
    // The target (null once its object has been destroyed; the scroller then does nothing).
    Platform::ElementRect* Target() const;

private:
    float Coord(Platform::Vec2 p) const { return m_axisInt == 0 ? p.x : p.y; }
    void SetCoord(Platform::Vec2& p, float v) const { (m_axisInt == 0 ? p.x : p.y) = v; }
    float ClampToLimit(float v) const;

    Platform::Handle<Platform::SceneObject> m_target;
    int m_axisInt = 0;
    Platform::Vec2 m_limit;
    Platform::Vec2 m_velocity;
    Platform::Vec2 m_prevPos;
    float m_decelerationRate = kDecelerationRate;
    bool m_scrolling = false;
};

}  // namespace Tamsel::UI
