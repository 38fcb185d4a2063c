#pragma once
// A button that switches one screen (shows or hides it) and plays a sound when the switch
// happens. Its gesture handler gets OnTap as tap listener and is made tappable, so a tap on the
// navigator's own element switches; ForceTap (bindable, e.g. from a Button's click) does the same.
// With m_listeners set it also follows its screen: those objects are active while the screen
// appears or is shown, inactive while it disappears or is hidden (screens with transition
// tweens only: a screen without them changes silently).
#include "core/ISceneStarter.h"
#include "platform/os/Types.h"
#include "platform/scene/SceneObject.h"
#include "ui/CGestureHandler.h"
#include "ui/IViewListener.h"
#include "ui/ViewComponent.h"
#include "ui/ViewNavigatorData.h"

#include <memory>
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
    ViewNavigatorData m_data;
    std::vector<Platform::SceneObject*> m_listeners;
    IViewManager* m_viewManager = nullptr;
    std::unique_ptr<CGestureHandler> m_tapHandler;
    Audio::SfxManager* m_sfxManager = nullptr;
};

}  // namespace Tamsel::UI
