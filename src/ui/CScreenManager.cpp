/*
 * Creates the view manager from the component's described fields and forwards frame updates, show
 * requests and listeners to it. InitSceneController has to run first: until then a show request
 * returns false and updates do nothing.
 */
#include "ui/CScreenManager.h"

#include "platform/scene/FieldTable.h"
#include "ui/ViewComponent.h"

namespace Tamsel::UI {

void CScreenManager::Describe(Platform::TypeBuilder<CScreenManager>& t) {
    t.Field("m_transitionType", &CScreenManager::m_transitionType);
    t.Field("m_viewComponents", &CScreenManager::m_viewComponents);
    t.Field("m_isStackable", &CScreenManager::m_isStackable);
    t.Field("m_onShowTweenId", &CScreenManager::m_onShowTweenId);
    t.Field("m_onHideTweenId", &CScreenManager::m_onHideTweenId);
    t.Method("OpenScreen", &CScreenManager::OpenScreen);
    t.Method("CloseScreen", &CScreenManager::CloseScreen);
}

void CScreenManager::InitSceneController(Core::ISceneStarter& sceneStarter) {
    // The settings are copied into the manager here, so a later change to these fields does not
    // reach it.
    m_viewManager = std::make_unique<CViewManager>(m_transitionType, m_isStackable, m_onShowTweenId, m_onHideTweenId);
    m_viewManager->SetupViewComponents(sceneStarter, m_viewComponents);
}

void CScreenManager::StartSceneController(Core::ISceneStarter&) {}

void CScreenManager::UpdateSceneController(float dt) {
    if (m_viewManager) m_viewManager->UpdateViewManager(dt);
}

bool CScreenManager::ShowScreen(const std::string& screenId, bool flag) {
    return m_viewManager && m_viewManager->SwitchView(screenId, flag);
}

void CScreenManager::AddScreenListener(IViewListener& listener) {
    // A listener passed in before initialisation is dropped, not kept for later.
    if (m_viewManager) m_viewManager->AddViewListener(listener);
}

}  // namespace Tamsel::UI
