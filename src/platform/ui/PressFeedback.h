#pragma once
// Press feedback for buttons: while a pointer holds the element it eases down to `pressedScale`
// of the scale it had when pressed, and back when released (or when a drag elsewhere takes the
// press away), over `duration` seconds of frame time. Does nothing for a Button on the same
// object that is not interactable.
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/PointerHandlers.h"

namespace Platform {

class PressFeedback : public Component, public IPointerDownHandler, public IPointerUpHandler {
    FERN_COMPONENT(PressFeedback)
public:
    float PressedScale() const { return m_pressedScale; }
    void SetPressedScale(float s) { m_pressedScale = s; }
    float Duration() const { return m_duration; }
    bool IsPressed() const { return m_pressed; }
    // 1 at rest, `pressedScale` fully pressed.
    float CurrentFactor() const { return m_factor; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void Update(float dt) override;
    void OnDisable() override;

private:
    void Apply();

    float m_pressedScale = 0.9f;
    float m_duration = 0.08f;

    bool m_pressed = false;
    bool m_animating = false;
    float m_factor = 1.0f;
    Vec3 m_baseScale{1, 1, 1};
};

}  // namespace Platform
