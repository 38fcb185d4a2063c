#pragma once
// The colouring screen on very tall phones (screen height / width in pixels above 2.18): the
// buttons and pickers move to fixed x positions, the colour selector shrinks to 0.8 and the page
// (and its background) scale to the screen's width. The page is the parent of the zoom frame,
// never the frame itself, so the zoom's own scale stays 1 at rest.
#include "core/ISceneController.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

namespace Fernlark::Coloring {

class ThinDeviceScreenController : public Platform::Component, public Tamsel::Core::ISceneController {
    FERN_COMPONENT(ThinDeviceScreenController)
public:
    static constexpr float kTallRatio = 2.18f;
    // Height / width of the screen in pixels, above kTallRatio on tall phones.
    static bool IsTallScreen();

    void InitSceneController(Tamsel::Core::ISceneStarter& sceneStarter) override;
    void StartSceneController(Tamsel::Core::ISceneStarter&) override {}
    void UpdateSceneController(float) override {}

private:
    Platform::SceneObject* m_buttonHome = nullptr;
    Platform::SceneObject* m_buttonUndo = nullptr;
    Platform::SceneObject* m_buttonBG = nullptr;
    Platform::SceneObject* m_buttonTrash = nullptr;
    Platform::SceneObject* m_selectTexture = nullptr;
    Platform::SceneObject* m_selectTextureMask = nullptr;
    Platform::SceneObject* m_colorNext = nullptr;
    Platform::SceneObject* m_colorPrev = nullptr;
    Platform::SceneObject* m_colorSelector = nullptr;
    Platform::SceneObject* m_mainImage = nullptr;
    Platform::SceneObject* m_mainImageBG = nullptr;
    Platform::SceneObject* m_screen = nullptr;
};

}  // namespace Fernlark::Coloring
