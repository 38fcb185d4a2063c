/*
 * Runs the colouring scene from page load to departure. StartSceneController collects the app-wide
 * systems, loads the chosen blank page and hands it to the level; only then is the page marked
 * open, and frame updates, pausing and the back key all depend on that mark. The exits to the
 * selection and to the sticker scene meet in ChangeScene, which saves and loads the next scene at
 * most once. Systems that are absent stay null, and their users then do nothing or return empty
 * names.
 */
#include "coloring/ColoringGameController.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "coloring/ColoringLevel.h"
#include "coloring/ColoringPersister.h"
#include "coloring/ColoringSaveTexture.h"
#include "coloring/ColoringSystem.h"
#include "coloring/ColoringUIController.h"
#include "coloring/Constants.h"
#include "coloring/IColoringLevelSelection.h"
#include "core/GamePersisters.h"
#include "core/ISceneStarter.h"
#include "core/TamselEngine.h"
#include "platform/scene/FieldTable.h"
#include "platform/os/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Input.h"
#include "prompts/RateGameManager.h"

namespace Fernlark::Coloring {

// The three pointers are assigned nowhere in this class, so they stay null unless the scene fills
// them; the code below tests for that.
void ColoringGameController::Describe(Platform::TypeBuilder<ColoringGameController>& t) {
    t.Field("m_level", &ColoringGameController::m_level);
    t.Field("m_uiController", &ColoringGameController::m_uiController);
    t.Field("m_pageErrorView", &ColoringGameController::m_pageErrorView);
    t.Method("BackToSelection", &ColoringGameController::BackToSelection);
}

void ColoringGameController::InitSceneController(Tamsel::Core::ISceneStarter&) {}

void ColoringGameController::StartSceneController(Tamsel::Core::ISceneStarter& sceneStarter) {
    // The systems come first because GetGameLevelSprite and, through InitLevel, the level ask
    // m_selectLevelSystem for the book and page names. Without an engine both names are empty and
    // the error view is shown.
    if (Tamsel::Core::TamselEngine* engine = sceneStarter.Engine()) {
        m_persisters = engine->GetSystem<Tamsel::Serialization::GamePersisters>();
        m_system = engine->GetSystem<ColoringSystem>();
        if (m_persisters) m_persister = m_persisters->GetPersister<ColoringPersister>();
        if (auto* audio = engine->GetSystem<Tamsel::Audio::AudioSystem>())
            m_sfxManager = audio->GetManager<Tamsel::Audio::SfxManager>();
        m_selectLevelSystem = engine->GetSystem<IColoringLevelSelection>();
        m_rateGame = engine->GetSystem<RateGameSystem::RateGameManager>();
    }
    if (m_pageErrorView) m_pageErrorView->SetActive(false);
    std::shared_ptr<Platform::Sprite> blank = GetGameLevelSprite();
    if (!blank || !m_level) {
        if (m_pageErrorView) m_pageErrorView->SetActive(true);
        if (m_level) m_level->GetSceneObject().SetActive(false);
        return;
    }
    m_level->InitLevel(*this, std::move(blank));
    // m_pageOpen implies a non-null m_level, which UpdateSceneController relies on when it calls
    // UpdateLevel unchecked.
    m_pageOpen = true;
}

void ColoringGameController::UpdateSceneController(float dt) {
    if (m_pageOpen) m_level->UpdateLevel(dt);
    if (!Platform::Input::GetKeyDown(Platform::Key::Escape)) return;
    Platform::SceneObject* rateView = m_rateGame ? m_rateGame->ViewObj() : nullptr;
    // A visible rate prompt takes the key even during its transition, when Hide is not called, so
    // the press does not reach the page behind it.
    if (rateView && rateView->ActiveSelf()) {
        if (!m_rateGame->IsTransitioning()) m_rateGame->Hide();
    } else if (!m_pageOpen) {
        BackToSelection();
    } else if (m_uiController) {
        m_uiController->Home();
    }
}

// The argument is ignored: a call with false saves the page just as one with true does.
void ColoringGameController::OnApplicationPause(bool) {
    if (m_pageOpen && m_level) m_level->OnPause();
}

std::shared_ptr<Platform::Sprite> ColoringGameController::GetGameLevelSprite() const {
    const std::string book = GetCurrentBookName();
    const std::string file = GetCurrentFileName();
    const std::string where = "level/" + book + "/" + file;
    if (book.empty() || file.empty()) {
        Platform::Log::Warning("coloring : no page chosen; nothing to colour");
        return nullptr;
    }
    ColoringSaveTexture loader;
    auto texture = loader.LoadTexture("level/" + book + "/", file, Constants::ImageSize, Constants::ImageSize);
    if (!texture) {
        Platform::Log::Error("coloring : the blank page \"" + where + "\" cannot be opened");
        return nullptr;
    }
    // Both sides must match, so a 1024 x 512 picture is refused here, before a sprite is made from
    // it.
    if (texture->Width() != Constants::ImageSize || texture->Height() != Constants::ImageSize) {
        Platform::Log::Error("coloring : the blank page \"" + where + "\" is " + std::to_string(texture->Width()) + " x " +
                             std::to_string(texture->Height()) + ", not 1024 x 1024");
        return nullptr;
    }
    texture->SetFilter(Platform::FilterMode::Point);
    texture->SetWrap(Platform::WrapMode::Clamp);
    texture->Apply();
    return Platform::Sprite::FromTexture(std::move(texture), file);
}

std::string ColoringGameController::LevelSelectScene() {
    return Platform::SceneManager::Instance().BuildIndexOf(kLevelSelectScene) >= 0 ? kLevelSelectScene : kMenuScene;
}

void ColoringGameController::ToLevelSelect() { ChangeScene(LevelSelectScene()); }

void ColoringGameController::ToSticker() {
    // Set before ChangeScene, whose SaveAll runs ahead of the scene load, so the flag is in place
    // when the persisters are saved.
    if (m_persister) m_persister->SetIsToStickerScene(true);
    ChangeScene(kStickerScene);
}

// Does without the page save that ColoringLevel::ToLevelSelect performs; the back key comes here
// only when no page is open.
void ColoringGameController::BackToSelection() {
    if (m_leaving) return;
    ChangeScene(LevelSelectScene());
}

void ColoringGameController::ChangeScene(const std::string& scene) {
    if (m_leaving) return;
    // Never cleared, so a second button press or key in the same scene can neither save again nor
    // load another scene.
    m_leaving = true;
    // The result is dropped: the scene changes even if saving fails.
    if (m_persisters) (void)m_persisters->SaveAll();
    Platform::SceneManager::Instance().LoadScene(scene);
}

void ColoringGameController::OnPlaySound(const std::string& sound) {
    if (m_sfxManager) m_sfxManager->PlaySound(sound, 1, 0.0f, false);
}

std::string ColoringGameController::GetCurrentBookName() const {
    return m_selectLevelSystem ? m_selectLevelSystem->GetBookName() : std::string();
}
std::string ColoringGameController::GetCurrentFileName() const {
    return m_selectLevelSystem ? m_selectLevelSystem->GetFileName() : std::string();
}
std::string ColoringGameController::GetCurrentThumbFileName() const {
    return m_selectLevelSystem ? m_selectLevelSystem->GetThumbFileName() : std::string();
}

}  // namespace Fernlark::Coloring
