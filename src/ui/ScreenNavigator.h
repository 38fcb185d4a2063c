#pragma once
// A button that switches one screen (shows or hides it) and plays a sound when the switch
// happens. Its gesture handler gets OnTap as tap listener but is not made tappable: the switch
// happens through ForceTap, bound to a Button's click in the scene (so the button's own press
// rules and feedback apply, and one tap never switches twice).
// With m_listeners set it also follows its screen: those objects are active while the screen
// appears or is shown, inactive while it disappears or is hidden (screens with transition
// tweens only: a screen without them changes silently).
#include "core/ISceneStarter.h"
#include "platform/os/Types.h"
#include "platform/scene/SceneObject.h"
#include "tween/LifeToken.h"
#include "ui/CGestureHandler.h"
#include "ui/IViewListener.h"
#include "ui/ViewComponent.h"
#include "ui/ViewNavigatorData.h"

#include <memory>
#include <optional>
#include <vector>

namespace Tamsel::Audio {
class SfxManager;
}

namespace Tamsel::UI {

class ScreenNavigator : public ViewComponent, public IViewListener {
    FERN_COMPONENT(ScreenNavigator)
public:
    void Setup(Core::ISceneStarter& sceneStarter, IViewManager& viewManager) override;
    void OnChangeVisibility(const std::string& viewId, ViewState state) override;

    void ForceTap() { OnTap({}); }
    void OnTap(Platform::Vec2 pos);
    void OnDestroy() override;

    void SetData(ViewNavigatorData data) { m_data = std::move(data); }
    void SetListeners(std::vector<Platform::SceneObject*> listeners) { m_listeners = std::move(listeners); }

private:
    // The manager, or nullptr once it is gone.
    IViewManager* Manager() const;

    ViewNavigatorData m_data;
    std::vector<Platform::SceneObject*> m_listeners;
    IViewManager* m_viewManager = nullptr;
    std::optional<Tween::LifeToken::Watch> m_managerLife;
    std::unique_ptr<CGestureHandler> m_tapHandler;
    Audio::SfxManager* m_sfxManager = nullptr;
};

}  // namespace Tamsel::UI
