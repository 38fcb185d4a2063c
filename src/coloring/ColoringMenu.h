#pragma once
// The main menu's scene controller: play, more games, the sound and music toggles and the
// gallery. The play button loads m_defaultPlayScene; while that scene is not in the build list
// (the book selection not installed) it loads the colouring scene directly, so the menu never
// leads nowhere. The gallery button shows when the engine runs the gallery system (and stays
// hidden otherwise); it opens the gallery over the menu.
#include "core/ISceneController.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <string>

namespace Tamsel::Audio {
class SfxManager;
}
namespace Tamsel::InGameGallery {
class InGameGalleryManager;
}

namespace Fernlark::Coloring {

class ColoringSystem;

class ColoringMenu : public Platform::Component, public Tamsel::Core::ISceneController {
    FERN_COMPONENT(ColoringMenu)
public:
    void InitSceneController(Tamsel::Core::ISceneStarter& sceneStarter) override;
    void StartSceneController(Tamsel::Core::ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;

    void ToGame();
    void OnMoreGames1();
    void ToggleSound();
    void ToggleBGM();
    void ShowGallery();
    void RenderSoundBtn();
    void RenderBGMBtn();

    // The scene the play button loads now (m_defaultPlayScene, or "Game" while it is not built).
    std::string PlayScene() const;

private:
    Platform::SceneObject* m_soundOffBtn = nullptr;
    Platform::SceneObject* m_BGMOffBtn = nullptr;
    Platform::SceneObject* m_BGMOnBtn = nullptr;
    Platform::SceneObject* m_galleryButton = nullptr;
    std::string m_defaultPlayScene;
    ColoringSystem* m_system = nullptr;
    Tamsel::Audio::SfxManager* m_sfxManager = nullptr;
    Tamsel::InGameGallery::InGameGalleryManager* m_gallery = nullptr;
    bool m_leaving = false;
};

}  // namespace Fernlark::Coloring
