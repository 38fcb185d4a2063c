#pragma once
// A scene's set of screens: a scene controller that builds a CViewManager from its settings,
// sets up the listed screens and navigators, and advances the transitions every frame.
#include "core/ISceneController.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "tween/TweenEnums.h"
#include "ui/CViewManager.h"
#include "ui/ViewNavigatorData.h"

#include <memory>
#include <string>
#include <vector>

namespace Tamsel::UI {

class CScreenManager : public Platform::Component, public Core::ISceneController {
    FERN_COMPONENT(CScreenManager)
public:
    void InitSceneController(Core::ISceneStarter& sceneStarter) override;
    void StartSceneController(Core::ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;

    // SwitchView with the id and flag; false before the manager is set up.
    bool ShowScreen(const std::string& screenId, bool flag);
    bool ShowScreen(const ViewNavigatorData& navData) { return ShowScreen(navData.m_viewId, navData.m_flag); }
    // Bindable: shows the screen with this id.
    void OpenScreen(std::string screenId) { ShowScreen(screenId, true); }
    void CloseScreen(std::string screenId) { ShowScreen(screenId, false); }
    void AddScreenListener(IViewListener& listener);

    CViewManager* ViewManager() const { return m_viewManager.get(); }

private:
    Tween::TweenerType m_transitionType = Tween::TweenerType::Simultaneous;
    std::vector<ViewComponent*> m_viewComponents;
    bool m_isStackable = false;
    std::string m_onShowTweenId = CViewManager::kDefaultShowTweenId;
    std::string m_onHideTweenId = CViewManager::kDefaultHideTweenId;
    std::unique_ptr<CViewManager> m_viewManager;
};

}  // namespace Tamsel::UI
