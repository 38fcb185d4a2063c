#pragma once
// Adapts a screen's layout to the device: on squat screens (height / width at most 1.5, a
// tablet) with m_expandForIpad the main group is scaled to 0.8; otherwise, when the main group
// is narrower than 530 units, the black top bar is shown and the top buttons move down by its
// height.
#include "core/ISceneController.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

namespace Fernlark::Coloring {

class ColoringSceneController : public Platform::Component, public Tamsel::Core::ISceneController {
    FERN_COMPONENT(ColoringSceneController)
public:
    static constexpr float kSquatRatio = 1.5f;
    static constexpr float kNarrowWidth = 530.0f;

    void InitSceneController(Tamsel::Core::ISceneStarter& sceneStarter) override;
    void StartSceneController(Tamsel::Core::ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;

private:
    bool m_expandForIpad = false;
    Platform::SceneObject* m_gameMainGroup = nullptr;
    Platform::SceneObject* m_blackTop = nullptr;
    Platform::SceneObject* m_topUIGroup = nullptr;
};

}  // namespace Fernlark::Coloring
