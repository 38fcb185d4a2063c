/*
 * Connects the main menu's buttons to the engine's sound, gallery and colouring services and
 * starts the play scene. InitSceneController has to run before StartSceneController, because the
 * first fills m_sfxManager, which the second needs to draw the toggles. Each toggle writes its
 * setting through m_system, then redraws its button from the volume the sound manager reports. A
 * service that was not found stays null, and the handlers check for that before using it.
 */
#include "coloring/ColoringMenu.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "coloring/ColoringSystem.h"
#include "coloring/Constants.h"
#include "core/ISceneStarter.h"
#include "core/TamselEngine.h"
#include "gallery/InGameGalleryManager.h"
#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace Fernlark::Coloring {

void ColoringMenu::Describe(Platform::TypeBuilder<ColoringMenu>& t) {
    t.Field("m_soundOffBtn", &ColoringMenu::m_soundOffBtn);
    t.Field("m_BGMOffBtn", &ColoringMenu::m_BGMOffBtn);
    t.Field("m_BGMOnBtn", &ColoringMenu::m_BGMOnBtn);
    t.Field("m_galleryButton", &ColoringMenu::m_galleryButton);
    t.Field("m_defaultPlayScene", &ColoringMenu::m_defaultPlayScene);
    t.Method("ToGame", &ColoringMenu::ToGame);
    t.Method("OnMoreGames1", &ColoringMenu::OnMoreGames1);
    t.Method("ToggleSound", &ColoringMenu::ToggleSound);
    t.Method("ToggleBGM", &ColoringMenu::ToggleBGM);
    t.Method("ShowGallery", &ColoringMenu::ShowGallery);
}

void ColoringMenu::InitSceneController(Tamsel::Core::ISceneStarter& sceneStarter) {
    if (Tamsel::Core::TamselEngine* engine = sceneStarter.Engine())
        if (auto* audio = engine->GetSystem<Tamsel::Audio::AudioSystem>())
            m_sfxManager = audio->GetManager<Tamsel::Audio::SfxManager>();
    if (Tamsel::Core::TamselEngine* engine = sceneStarter.Engine())
        m_gallery = engine->GetSystem<Tamsel::InGameGallery::InGameGalleryManager>();
    // Without a gallery system its button would open nothing.
    if (m_galleryButton) m_galleryButton->SetActive(m_gallery != nullptr);
}

void ColoringMenu::StartSceneController(Tamsel::Core::ISceneStarter& sceneStarter) {
    if (Tamsel::Core::TamselEngine* engine = sceneStarter.Engine()) m_system = engine->GetSystem<ColoringSystem>();
    RenderSoundBtn();
    RenderBGMBtn();
}

void ColoringMenu::UpdateSceneController(float) {}

// A negative build index means the scene is not in the build list. An empty m_defaultPlayScene
// skips the lookup and gives Constants::SceneGame too.
std::string ColoringMenu::PlayScene() const {
    const auto& scenes = Platform::SceneManager::Instance();
    if (!m_defaultPlayScene.empty() && scenes.BuildIndexOf(m_defaultPlayScene) >= 0) return m_defaultPlayScene;
    return Constants::SceneGame;
}

void ColoringMenu::ToGame() {
    // A second press while the scene is loading would start a second load.
    if (m_leaving) return;
    // Set before the load starts and not cleared again here, so ToGame starts one load at most for
    // this menu object.
    m_leaving = true;
    if (m_sfxManager) m_sfxManager->PlaySound(Constants::SfxButton, 1, 0.0f, false);
    // The gallery's pictures are not needed while the child plays.
    if (m_gallery) m_gallery->Clear();
    const std::string scene = PlayScene();
    // Logs only when the fallback was taken; if m_defaultPlayScene already names the colouring
    // scene, the two are equal and nothing is logged.
    if (scene != m_defaultPlayScene)
        Platform::Log::Info("menu : \"" + m_defaultPlayScene + "\" is not built; play opens \"" + scene + "\"");
    Platform::SceneManager::Instance().LoadScene(scene);
}

void ColoringMenu::OnMoreGames1() {
    if (!m_system) return;
    if (m_sfxManager) m_sfxManager->PlaySound(Constants::SfxButton, 1, 0.0f, false);
    Tamsel::Core::TamselEngine::OpenURL(m_system->MoreGameLink());
}

void ColoringMenu::ToggleSound() {
    if (!m_system) return;
    m_system->SetIsSoundOn(!m_system->IsSoundOn());
    if (m_sfxManager) m_sfxManager->PlaySound(Constants::SfxButton, 1, 0.0f, false);
    RenderSoundBtn();
}

void ColoringMenu::ToggleBGM() {
    if (!m_system) return;
    m_system->SetIsBGMOn(!m_system->IsBGMOn());
    if (m_sfxManager) m_sfxManager->PlaySound(Constants::SfxButton, 1, 0.0f, false);
    RenderBGMBtn();
}

void ColoringMenu::ShowGallery() {
    if (!m_gallery) {
        Platform::Log::Info("menu : there is no gallery in this build");
        return;
    }
    if (m_sfxManager) m_sfxManager->PlaySound(Constants::SfxButton, 1, 0.0f, false);
    m_gallery->Show(true);
}

// Reads the manager's volume, not the flag in m_system, so it must run after SetIsSoundOn. A
// volume of 0 shows the off mark and 0.3 hides it; with no manager the button keeps its look.
void ColoringMenu::RenderSoundBtn() {
    if (!m_soundOffBtn || !m_sfxManager) return;
    m_soundOffBtn->SetActive(m_sfxManager->Volume() <= 0.0f);
}

void ColoringMenu::RenderBGMBtn() {
    if (!m_BGMOffBtn || !m_sfxManager) return;
    // The two music marks are opposites: volume 0 gives off = true, which shows m_BGMOffBtn and
    // hides m_BGMOnBtn. The off mark is required, the on mark optional.
    const bool off = m_sfxManager->BGMVolume() <= 0.0f;
    m_BGMOffBtn->SetActive(off);
    if (m_BGMOnBtn) m_BGMOnBtn->SetActive(!off);
}

}  // namespace Fernlark::Coloring
