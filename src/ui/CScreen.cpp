/*
 * Ties a scene object's subtree to a view manager: setup gathers the tweens, then registers, and
 * visibility is the object's own active flag.
 */
#include "ui/CScreen.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "ui/IViewManager.h"

namespace Tamsel::UI {

void CScreen::Describe(Platform::TypeBuilder<CScreen>& t) {
    t.Base<ViewComponent>();
    t.Field("m_data", &CScreen::m_data);
}

void CScreen::Setup(Core::ISceneStarter&, IViewManager& viewManager) {
    m_viewManager = &viewManager;
    m_tweens = GetSceneObject().GetComponentsInChildren<Tween::ITween>(true);
    // Comes after the tweens are collected, because CViewManager::AddView reads Tweens() during
    // this call.
    viewManager.AddView(*this, m_data.m_isDefault);
}

bool CScreen::Visible() const { return GetSceneObject().ActiveSelf(); }

void CScreen::SetVisible(bool visible) { GetSceneObject().SetActive(visible); }

}  // namespace Tamsel::UI
