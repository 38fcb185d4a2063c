/*
 * Eases one multiplier, m_factor, between 1 and the pressed scale and writes it over a remembered
 * base scale. The pointer handlers set the state, Update does the motion, and it goes quiet once
 * the released factor is back at 1.
 */
#include "platform/ui/PressFeedback.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

#include <algorithm>

namespace Platform {

void PressFeedback::Describe(TypeBuilder<PressFeedback>& t) {
    t.Field("pressedScale", &PressFeedback::m_pressedScale);
    t.Field("duration", &PressFeedback::m_duration);
}

void PressFeedback::OnPointerDown(const PointerEventData&) {
    if (const Button* b = GetSceneObject().GetComponent<Button>(); b && !b->IsInteractable()) return;
    // Taken only at rest: a press during the ease back would otherwise store a shrunken scale as
    // the base and come back too small.
    if (!m_animating && !m_pressed) m_baseScale = Rect().LocalScale();
    m_pressed = true;
    m_animating = true;
}

void PressFeedback::OnPointerUp(const PointerEventData&) {
    if (!m_pressed) return;
    m_pressed = false;
    m_animating = true;
}

void PressFeedback::Update(float dt) {
    if (!m_animating) return;
    const float target = m_pressed ? m_pressedScale : 1.0f;
    // With scale 0.9 over 0.08 s, a 0.016 s frame steps 0.1 * 0.016 / 0.08 = 0.02, so about five
    // frames complete the press.
    const float span = std::max(1e-4f, std::abs(1.0f - m_pressedScale));
    const float step = m_duration > 0 ? span * dt / m_duration : span;
    if (m_factor < target) m_factor = std::min(target, m_factor + step);
    else m_factor = std::max(target, m_factor - step);
    Apply();
    if (m_factor == target && !m_pressed) m_animating = false;
}

void PressFeedback::OnDisable() {
    // Deactivated mid-press: come back at rest.
    if (m_animating || m_pressed) {
        m_factor = 1.0f;
        Apply();
    }
    m_pressed = false;
    m_animating = false;
}

void PressFeedback::Apply() {
    Rect().SetLocalScale(Vec3{m_baseScale.x * m_factor, m_baseScale.y * m_factor, m_baseScale.z});
}

}  // namespace Platform
