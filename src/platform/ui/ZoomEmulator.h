#pragma once
// Two-finger zoom for desktops without a touch screen: the mouse wheel, Ctrl + drag and trackpad
// pinch gestures become two synthetic touches in Input's touch list, so the app's pinch zoom reads
// them exactly like fingers.
//  - wheel: two touches appear 100 px either side of the mouse, each notch spreads (up) or closes
//    (down) them by 10 %; they lift after `kIdleFrames` frames without wheel movement;
//  - Ctrl + drag: the two touches start 100 px either side of the press point and move as mirror
//    images about it, one following the mouse (dragging right or up spreads them);
//  - pinch(centre, factor): like the wheel with an arbitrary factor (trackpad gestures).
// Movement is applied at the end of a frame and never in the frame the touches begin, so the
// zoom sees the starting distance first and then the change. The synthetic fingers use ids no
// real touch device produces.
#include "platform/os/Types.h"

#include <cstdint>

namespace Platform {

class ZoomEmulator {
public:
    static constexpr std::int64_t kFingerA = (std::int64_t{1} << 40) + 1;
    static constexpr std::int64_t kFingerB = (std::int64_t{1} << 40) + 2;
    static constexpr int kIdleFrames = 12;
    static constexpr float kWheelHalfSpan = 100.0f;

    // Mouse wheel at `mouse` (screen pixels); positive notches zoom in.
    void Wheel(Vec2 mouse, float notches);
    // Pinch about `centre` multiplying the finger distance by `factor`.
    void Pinch(Vec2 centre, float factor);
    void CtrlDragBegin(Vec2 mouse);
    void CtrlDragMove(Vec2 mouse);
    void CtrlDragEnd(Vec2 mouse);
    bool IsCtrlDragging() const { return m_mode == Mode::CtrlDrag; }
    bool IsActive() const { return m_mode != Mode::None; }

    // Once per frame after events were fed: moves the touches, lifts an idle wheel/pinch pair.
    void EndFrame();
    void Reset();

private:
    enum class Mode { None, Spread, CtrlDrag };
    enum class TouchPhaseKind { Begin, Move, End };
    void Begin(Vec2 centre, Mode mode);
    void Place(TouchPhaseKind phase);
    void Lift();
    Vec2 HalfSpan() const;

    Mode m_mode = Mode::None;
    Vec2 m_centre;
    float m_halfSpan = kWheelHalfSpan;   // wheel and pinch
    float m_pendingFactor = 1.0f;
    Vec2 m_mouse;                          // ctrl-drag
    bool m_dirty = false;
    bool m_beganThisFrame = false;
    bool m_touchedThisFrame = false;
    int m_idleFrames = 0;
};

}  // namespace Platform
