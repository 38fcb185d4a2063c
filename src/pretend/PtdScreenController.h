#pragma once
// Layout of a pretend-play scene by screen shape: switches the scene's clipping mask on, and on
// screens no taller than 1.5 times their width gives the UI scaler m_screenModeIphoneX (expand by
// default, so the whole scene stays visible) and widens m_gameMainGroup by 11 %.
#include "core/ISceneController.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/CanvasScaler.h"

namespace Platform {
class Mask;
class SceneObject;
}

namespace Tamsel::Pretend {

class PtdScreenController : public Platform::Component, public Core::ISceneController {
    FERN_COMPONENT(PtdScreenController)
public:
    static constexpr float WideRatio = 1.5f;

    void InitSceneController(Core::ISceneStarter& sceneStarter) override;
    void StartSceneController(Core::ISceneStarter&) override {}
    void UpdateSceneController(float) override {}

private:
    Platform::CanvasScaler* m_mainScaler = nullptr;
    Platform::ScreenMatchMode m_screenModeIphoneX = Platform::ScreenMatchMode::Expand;
    Platform::Mask* m_mainMask = nullptr;
    Platform::SceneObject* m_gameMainGroup = nullptr;
};

}  // namespace Tamsel::Pretend
