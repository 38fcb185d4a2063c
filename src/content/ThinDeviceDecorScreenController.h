#pragma once
// The decoration screen on very tall phones (see ThinDeviceScreenController): its buttons move
// to fixed x positions and the picture (and its background) scale to the screen's width.
#include "core/ISceneController.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

namespace Fernlark::Coloring {

class ThinDeviceDecorScreenController : public Platform::Component, public Tamsel::Core::ISceneController {
    FERN_COMPONENT(ThinDeviceDecorScreenController)
public:
    void InitSceneController(Tamsel::Core::ISceneStarter& sceneStarter) override;
    void StartSceneController(Tamsel::Core::ISceneStarter&) override {}
    void UpdateSceneController(float) override {}

private:
    Platform::SceneObject* m_back = nullptr;
    Platform::SceneObject* m_home = nullptr;
    Platform::SceneObject* m_sticker = nullptr;
    Platform::SceneObject* m_emoji = nullptr;
    Platform::SceneObject* m_camera = nullptr;
    Platform::SceneObject* m_mainImage = nullptr;
    Platform::SceneObject* m_mainImageBG = nullptr;
    Platform::SceneObject* m_screen = nullptr;
};

}  // namespace Fernlark::Coloring
