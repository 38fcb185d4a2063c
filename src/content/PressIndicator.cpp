/*
 * Moves a single highlight object between parents and animates its picture with named tweens.
 * InitIndicator must run first, since Show and Hide do nothing without the chainer it builds.
 * UpdateIndicator advances the tweens, and m_shown tells the callback of an earlier hide that the
 * highlight is in use again.
 */
#include "content/PressIndicator.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Fernlark::Coloring {

void PressIndicator::Describe(Platform::TypeBuilder<PressIndicator>& t) { t.Field("m_image", &PressIndicator::m_image); }

void PressIndicator::InitIndicator() {
    m_showTween = std::make_unique<Tamsel::Tween::CTweenChainer>();
    if (m_image) m_showTween->Add(m_image->GetSceneObject(), false);
    // Read before the first Show, which changes the parent.
    m_originalParent = GetSceneObject().Parent();
    ResetLook();
}

void PressIndicator::UpdateIndicator(float dt) {
    if (m_showTween) m_showTween->Update(dt);
}

void PressIndicator::ResetLook() {
    Rect().SetAnchoredPosition({1.0f, 1.0f});
    if (!m_image) return;
    m_image->Rect().SetLocalScale(Platform::Vec2{0.0f, 0.0f});
    m_image->SetAlpha(0.0f);
}

void PressIndicator::Show(Platform::SceneObject* newParent) {
    if (!newParent || !m_showTween) return;
    GetSceneObject().SetParent(newParent, false);
    GetSceneObject().SetAsLastSibling();
    m_shown = true;
    m_showTween->Stop();
    // Every show starts from scale 0 and alpha 0, even when the tween just stopped had left the
    // picture half shown.
    ResetLook();
    m_showTween->PlayExistingTween({"tw_show"}, nullptr);
}

void PressIndicator::Park() {
    m_shown = false;
    if (m_showTween) m_showTween->Stop();
    if (Platform::SceneObject* parent = m_originalParent.Get()) GetSceneObject().SetParent(parent, false);
    ResetLook();
}

void PressIndicator::Hide() {
    if (!m_shown || !m_showTween) return;
    // Cleared before the tween starts, so a second Hide returns at the guard instead of restarting
    // it.
    m_shown = false;
    m_showTween->Stop();
    const bool playing = m_showTween->PlayExistingTween({"tw_hide"}, [this] {
        if (m_shown) return;   // shown again meanwhile
        if (Platform::SceneObject* parent = m_originalParent.Get()) GetSceneObject().SetParent(parent, false);
        ResetLook();
    });
    if (!playing) {
        if (Platform::SceneObject* parent = m_originalParent.Get()) GetSceneObject().SetParent(parent, false);
        ResetLook();
    }
}

}  // namespace Fernlark::Coloring
