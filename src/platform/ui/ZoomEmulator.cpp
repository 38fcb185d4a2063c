/*
 * Feeds Input two touches placed as mirror images about a fixed centre. Starting and ending a
 * gesture feed touches at once, while changes in between are only recorded and become one move per
 * finger in EndFrame. One mode is active at a time.
 */
#include "platform/ui/ZoomEmulator.h"

#include "platform/ui/Input.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {
constexpr float kMinHalfSpan = 10.0f;
constexpr float kMaxHalfSpan = 8000.0f;
constexpr float kNotchFactor = 1.1f;
}  // namespace

void ZoomEmulator::Begin(Vec2 centre, Mode mode) {
    m_mode = mode;
    m_centre = centre;
    m_mouse = centre;
    m_halfSpan = kWheelHalfSpan;
    m_pendingFactor = 1.0f;
    m_dirty = false;
    m_beganThisFrame = true;
    m_touchedThisFrame = true;
    m_idleFrames = 0;
    Place(TouchPhaseKind::Begin);
}

Vec2 ZoomEmulator::HalfSpan() const {
    // Pressed at (500, 300) with the mouse now at (530, 300), the offset is (130, 0) and the
    // fingers sit at x 630 and 370.
    if (m_mode == Mode::CtrlDrag) return Vec2{kWheelHalfSpan, 0.0f} + (m_mouse - m_centre);
    return {m_halfSpan, 0.0f};
}

void ZoomEmulator::Place(TouchPhaseKind phase) {
    const Vec2 h = HalfSpan();
    const TouchPhase p = phase == TouchPhaseKind::Begin ? TouchPhase::Began
                         : phase == TouchPhaseKind::Move ? TouchPhase::Moved
                                                         : TouchPhase::Ended;
    Input::FeedTouch(kFingerA, p, m_centre + h);
    Input::FeedTouch(kFingerB, p, m_centre - h);
}

void ZoomEmulator::Lift() {
    if (m_mode == Mode::None) return;
    Place(TouchPhaseKind::End);
    m_mode = Mode::None;
    m_dirty = false;
    m_pendingFactor = 1.0f;
}

void ZoomEmulator::Wheel(Vec2 mouse, float notches) {
    if (notches == 0.0f) return;
    Pinch(mouse, std::pow(kNotchFactor, notches));
}

void ZoomEmulator::Pinch(Vec2 centre, float factor) {
    // The negated test also rejects NaN. A running pair keeps its first centre until it lifts.
    if (!(factor > 0.0f) || !std::isfinite(factor) || m_mode == Mode::CtrlDrag) return;
    if (m_mode == Mode::None) Begin(centre, Mode::Spread);
    m_pendingFactor *= factor;
    m_dirty = true;
    m_touchedThisFrame = true;
}

void ZoomEmulator::CtrlDragBegin(Vec2 mouse) {
    // Ends a running wheel pair first, because both modes use the same finger ids.
    Lift();
    Begin(mouse, Mode::CtrlDrag);
}

void ZoomEmulator::CtrlDragMove(Vec2 mouse) {
    if (m_mode != Mode::CtrlDrag) return;
    m_mouse = mouse;
    m_dirty = true;
}

void ZoomEmulator::CtrlDragEnd(Vec2 mouse) {
    if (m_mode != Mode::CtrlDrag) return;
    m_mouse = mouse;
    Lift();
}

void ZoomEmulator::EndFrame() {
    if (m_mode == Mode::None) return;
    if (m_beganThisFrame) {
        m_beganThisFrame = false;   // the starting distance is seen this frame; move from the next
    } else if (m_dirty) {
        // Factors collected since the last move apply together: two notches up give 100 * 1.1 *
        // 1.1 = 121.
        m_halfSpan = std::clamp(m_halfSpan * m_pendingFactor, kMinHalfSpan, kMaxHalfSpan);
        m_pendingFactor = 1.0f;
        m_dirty = false;
        Place(TouchPhaseKind::Move);
    }
    if (m_mode != Mode::Spread) return;
    m_idleFrames = m_touchedThisFrame ? 0 : m_idleFrames + 1;
    m_touchedThisFrame = false;
    // A change still waiting for its move keeps the fingers down.
    if (m_idleFrames >= kIdleFrames && !m_dirty) Lift();
}

void ZoomEmulator::Reset() {
    // Unlike Lift, this feeds no Ended touches to Input.
    m_mode = Mode::None;
    m_dirty = false;
    m_pendingFactor = 1.0f;
    m_beganThisFrame = false;
    m_touchedThisFrame = false;
    m_idleFrames = 0;
}

}  // namespace Platform
