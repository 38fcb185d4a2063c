#pragma once
// Shrinks the menu logo to 0.85 when it is wider than the screen's rectangle (narrow phones).
#include "core/ISceneController.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

namespace Fernlark::Coloring {

class MenuLogoSize : public Platform::Component, public Tamsel::Core::ISceneController {
    FERN_COMPONENT(MenuLogoSize)
public:
    static constexpr float kNarrowScale = 0.85f;

    void InitSceneController(Tamsel::Core::ISceneStarter& sceneStarter) override;
    void StartSceneController(Tamsel::Core::ISceneStarter&) override {}
    void UpdateSceneController(float) override {}

private:
    Platform::SceneObject* m_screen = nullptr;
    Platform::SceneObject* m_logo = nullptr;
};

}  // namespace Fernlark::Coloring
