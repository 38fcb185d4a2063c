#pragma once
// Two-finger zoom for desktops without a touch screen: the mouse wheel, Ctrl + drag and trackpad
// pinch gestures become two synthetic touches in Input's touch list, so the app's pinch zoom reads
// them exactly like fingers.
//  - wheel: two touches appear 100 px either side of the mouse, each notch spreads (up) or closes
//    (down) them by 10 %; they lift after `kIdleFrames` frames without wheel movement;
//  - Ctrl + drag: one touch follows the mouse, the other mirrors it about the press point;
//  - pinch(centre, factor): like the wheel with an arbitrary factor (trackpad gestures).
// The synthetic fingers use ids no real touch device produces.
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

    // Once per frame after events were fed: lifts an idle wheel/pinch pair.
    void EndFrame();
    void Reset();

private:
    enum class Mode { None, Spread, CtrlDrag };
    void Place(Vec2 a, Vec2 b, bool begin);
    void Lift();

    Mode m_mode = Mode::None;
    Vec2 m_centre;
    float m_halfSpan = kWheelHalfSpan;
    int m_idleFrames = 0;
    bool m_touchedThisFrame = false;
};

}  // namespace Platform
