/*
 * Plays one of two named tweens as the pointer goes down or up, on a chainer that Awake fills from
 * the button's object and Update moves forward.
 */
#include "content/ButtonPressMenu.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Fernlark::Coloring {

void ButtonPressMenu::Describe(Platform::TypeBuilder<ButtonPressMenu>&) {}

void ButtonPressMenu::Awake() {
    m_tweener = std::make_unique<Tamsel::Tween::CTweenChainer>();
    m_tweener->Add(GetSceneObject(), true);
}

void ButtonPressMenu::Update(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

void ButtonPressMenu::OnPointerDown(const Platform::PointerEventData&) { Play(kScaleDown); }

void ButtonPressMenu::OnPointerUp(const Platform::PointerEventData&) { Play(kScaleNormal); }

void ButtonPressMenu::Play(const char* id) {
    // A pointer event that arrives before Awake finds no chainer and is ignored.
    if (!m_tweener) return;
    m_tweener->Stop();
    m_tweener->PlayExistingTween({id}, {});
}

}  // namespace Fernlark::Coloring
