#pragma once
// The plain sticker scene: the page just coloured, shown large, with a button back to the page
// and one to the selection (the back key goes back to the page). Arriving here counts the page
// for the rate prompt, as a finished page.
#include "core/ISceneController.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

namespace Platform {
class Image;
}

namespace Fernlark::Coloring {

class ColoringStickerController : public Platform::Component, public Tamsel::Core::ISceneController {
    FERN_COMPONENT(ColoringStickerController)
public:
    void InitSceneController(Tamsel::Core::ISceneStarter& sceneStarter) override;
    void StartSceneController(Tamsel::Core::ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;

    void BackToPage();
    void ToSelection();
    bool IsShowingPage() const { return m_showingPage; }

private:
    void Leave(const std::string& scene);

    Platform::Image* m_pageImage = nullptr;
    Platform::SceneObject* m_missingView = nullptr;
    Tamsel::Core::ISceneStarter* m_starter = nullptr;
    bool m_showingPage = false;
    bool m_leaving = false;
};

}  // namespace Fernlark::Coloring
