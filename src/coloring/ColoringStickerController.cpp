/*
 * Shows the saved page of the currently selected picture and leads on to the game or selection
 * scene. At start it asks the engine for the selection, loads the page from the book's progress
 * folder and switches between the page image and the missing view. Both buttons and the escape key
 * end in Leave, which plays the click, saves and changes the scene. InitSceneController has to
 * come first, because Leave reaches the engine through the starter stored there.
 */
#include "coloring/ColoringStickerController.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "coloring/ColoringGameController.h"
#include "coloring/ColoringPersister.h"
#include "coloring/ColoringSaveTexture.h"
#include "coloring/Constants.h"
#include "coloring/IColoringLevelSelection.h"
#include "core/GamePersisters.h"
#include "core/ISceneStarter.h"
#include "core/TamselEngine.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "prompts/RatePersister.h"

namespace Fernlark::Coloring {

void ColoringStickerController::Describe(Platform::TypeBuilder<ColoringStickerController>& t) {
    t.Field("m_pageImage", &ColoringStickerController::m_pageImage);
    t.Field("m_missingView", &ColoringStickerController::m_missingView);
    t.Method("BackToPage", &ColoringStickerController::BackToPage);
    t.Method("ToSelection", &ColoringStickerController::ToSelection);
}

void ColoringStickerController::InitSceneController(Tamsel::Core::ISceneStarter& sceneStarter) { m_starter = &sceneStarter; }

void ColoringStickerController::StartSceneController(Tamsel::Core::ISceneStarter& sceneStarter) {
    Tamsel::Core::TamselEngine* engine = sceneStarter.Engine();
    IColoringLevelSelection* selection = engine ? engine->GetSystem<IColoringLevelSelection>() : nullptr;
    auto* persisters = engine ? engine->GetSystem<Tamsel::Serialization::GamePersisters>() : nullptr;
    std::shared_ptr<Platform::Texture2D> page;
    if (selection) {
        ColoringSaveTexture files;
        const std::string folder = ColoringSaveTexture::ProgressFolder(selection->GetBookName());
        // Checking first means LoadPage is only asked for files that exist, so a null from it
        // points to an unusable file.
        if (files.IsExist(folder, selection->GetFileName())) page = files.LoadPage(folder, selection->GetFileName());
        if (persisters) {
            auto* rate = persisters->GetPersister<RateGameSystem::RatePersister>();
            auto* coloring = persisters->GetPersister<ColoringPersister>();
            // The level is recorded even if its picture did not load; what matters is a file name
            // and that StopRateGame does not say otherwise. With no RatePersister the level is
            // recorded too.
            if (coloring && !selection->GetFileName().empty() && !(rate && rate->StopRateGame()))
                coloring->RecordSelectedLevel(selection->GetFileName());
        }
    }
    // Must be taken before the sprite is built, since moving the page into it leaves the pointer
    // null.
    m_showingPage = page != nullptr;
    if (m_pageImage) {
        m_pageImage->GetSceneObject().SetActive(m_showingPage);
        if (page) m_pageImage->SetSprite(Platform::Sprite::FromTexture(std::move(page), "sticker page"));
    }
    if (m_missingView) m_missingView->SetActive(!m_showingPage);
}

void ColoringStickerController::UpdateSceneController(float) {
    if (Platform::Input::GetKeyDown(Platform::Key::Escape)) BackToPage();
}

void ColoringStickerController::BackToPage() { Leave(Constants::SceneGame); }

void ColoringStickerController::ToSelection() { Leave(ColoringGameController::LevelSelectScene()); }

void ColoringStickerController::Leave(const std::string& scene) {
    // The flag is never cleared, so the first request wins and a double tap cannot play the sound,
    // save and load a scene twice.
    if (m_leaving) return;
    m_leaving = true;
    // Sound and saving are optional: without an engine the scene change below still takes place.
    // Saving comes before LoadScene so the data is stored ahead of the switch.
    if (Tamsel::Core::TamselEngine* engine = m_starter ? m_starter->Engine() : nullptr) {
        if (auto* audio = engine->GetSystem<Tamsel::Audio::AudioSystem>())
            if (auto* sfx = audio->GetManager<Tamsel::Audio::SfxManager>()) sfx->PlaySound(Constants::SfxButton, 1, 0.0f, false);
        if (auto* persisters = engine->GetSystem<Tamsel::Serialization::GamePersisters>()) (void)persisters->SaveAll();
    }
    Platform::SceneManager::Instance().LoadScene(scene);
}

}  // namespace Fernlark::Coloring
