#pragma once
// The colouring scene's controller: gathers the app-wide systems, opens the chosen page and runs
// the level. Leaving the scene saves every persister and then loads the next scene; the back key
// (Escape) presses Home, or closes the rate prompt when it is showing.
//
// A blank page that is missing, does not decode or is not 1024 x 1024 cannot be coloured: the
// scene then shows m_pageErrorView (a message with a way back) instead of the page, and Home or
// the back key leave for the selection; nothing is saved for that page.
#include "core/ISceneController.h"
#include "platform/media/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <memory>
#include <string>

namespace Tamsel::Audio {
class SfxManager;
}
namespace Tamsel::Serialization {
class GamePersisters;
}
namespace RateGameSystem {
class RateGameManager;
}

namespace Fernlark::Coloring {

class ColoringLevel;
class ColoringPersister;
class ColoringSystem;
class ColoringUIController;
class IColoringLevelSelection;

class ColoringGameController : public Platform::Component, public Tamsel::Core::ISceneController {
    FERN_COMPONENT(ColoringGameController)
public:
    static constexpr const char* kLevelSelectScene = "LevelSelectCombo";
    static constexpr const char* kStickerScene = "Sticker";
    static constexpr const char* kMenuScene = "Menu";

    void InitSceneController(Tamsel::Core::ISceneStarter& sceneStarter) override;
    void StartSceneController(Tamsel::Core::ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;
    void OnApplicationPause(bool paused) override;

    // The blank page "level/<book>/<page>" as a picture with its pivot at the bottom-left, or
    // null (logged) when it is missing, does not decode or is not 1024 x 1024.
    std::shared_ptr<Platform::Sprite> GetGameLevelSprite() const;
    void ToLevelSelect();
    void ToSticker();
    void ChangeScene(const std::string& scene);
    void OnPlaySound(const std::string& sound);
    // Bound to the error view's button.
    void BackToSelection();

    std::string GetCurrentBookName() const;
    std::string GetCurrentFileName() const;
    std::string GetCurrentThumbFileName() const;

    ColoringLevel* Level() const { return m_level; }
    bool IsPageOpen() const { return m_pageOpen; }
    bool IsLeaving() const { return m_leaving; }
    // The scene Home leads to: the selection, or the menu while the selection is not built.
    static std::string LevelSelectScene();

private:
    ColoringLevel* m_level = nullptr;
    ColoringUIController* m_uiController = nullptr;
    Platform::SceneObject* m_pageErrorView = nullptr;
    ColoringSystem* m_system = nullptr;
    Tamsel::Serialization::GamePersisters* m_persisters = nullptr;
    ColoringPersister* m_persister = nullptr;
    Tamsel::Audio::SfxManager* m_sfxManager = nullptr;
    IColoringLevelSelection* m_selectLevelSystem = nullptr;
    RateGameSystem::RateGameManager* m_rateGame = nullptr;
    bool m_pageOpen = false;
    bool m_leaving = false;
};

}  // namespace Fernlark::Coloring
