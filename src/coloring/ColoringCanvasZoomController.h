#pragma once
// Two-finger zoom of the colouring page's frame, polled every frame from the raw touch list:
// between scale 1 and 8, about the point between the fingers, never uncovering the visible area.
// While two fingers are on the screen, taps and pans on the page are suppressed; the gesture
// stays a pinch until every finger is up. A pinch that starts above or below the frame is
// ignored until every finger is up.
//
// The two fingers are followed by their touch ids, not their places in the list, and the pinch
// starts over (new starting distance and scale) whenever the pair changes - a finger begins, a
// third finger lifts and leaves a different pair - or while the fingers start less than a pixel
// apart, so the scale is never infinite or NaN. On desktops without a touch screen the
// platform turns the mouse wheel, a trackpad pinch and Ctrl+drag into two touches, which take
// the same path.
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <cstdint>

namespace Fernlark::Coloring {

class ColoringLevel;

class ColoringCanvasZoomController : public Platform::Component {
    FERN_COMPONENT(ColoringCanvasZoomController)
public:
    static constexpr float m_maxScale = 8.0f;
    // Fingers closer than this when a pinch starts cannot give a scale: the pinch waits.
    static constexpr float kMinStartDistance = 1.0f;

    void InitZoomController(ColoringLevel& controller);
    void UpdateZoomController(float dt);
    // Moves the frame's pivot without moving the frame on screen.
    void SetPivot(Platform::Vec2 targetPivot);
    void ResetPivot() { SetPivot({0.5f, 0.5f}); }

    bool IsIgnoring() const { return m_ignore; }
    Platform::Vec2 AnchoredPos() const { return m_anchoredPos; }

private:
    // Starts (or starts over) the pinch of fingers a and b; false when it is ignored.
    bool BeginPinch(std::int64_t a, Platform::Vec2 pa, std::int64_t b, Platform::Vec2 pb);
    void Zoom(float distance);

    ColoringLevel* m_controller = nullptr;
    Platform::SceneObject* m_mainCanvas = nullptr;
    Platform::Vec2 m_initialScale{1, 1};
    Platform::Vec2 m_anchoredPos{0.5f, 0.5f};
    float m_initialFingersDistance = 0.0f;
    bool m_ignore = false;
    bool m_hasPair = false;     // a pinch with a usable starting distance is under way
    std::int64_t m_fingerA = 0;
    std::int64_t m_fingerB = 0;
};

}  // namespace Fernlark::Coloring
