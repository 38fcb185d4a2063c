// The colouring system, its settings file and the menu, under the app's own engine templates.
#include "coloring/ColoringEngineFixture.h"
#include "support/ParentalGateOff.h"
#include "support/LogCapture.h"
#include "coloring/ColoringMenu.h"
#include "coloring/GameData.h"
#include "gallery/InGameGalleryManager.h"
#include "gallery/InGameGalleryView.h"
#include "platform/os/JsonRecord.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ColoringTests {
namespace {

namespace fs = std::filesystem;
using Fernlark::Coloring::ColoringMenu;
using Fernlark::Coloring::ColoringSystem;
using Fernlark::Coloring::GameData;

constexpr const char* kFreshRecord = R"({"Ver":1,"Bgm":1.0,"Sfx":1.0,"IsFirstTime":[],"SelectedLevels":[]})";

// Fixture for these tests. The engine, the launched systems and the data directory come from the
// base class; the helpers here only prepare a settings file or a menu scene and read back what is
// playing or visible.
class ColoringSystemTest : public ColoringEngineTest {
protected:
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // a following Launch() reads it. Any earlier content is replaced.
    void WriteSettingsFile(const std::string& text) { std::ofstream(DataDir() / "coloring.txt", std::ios::binary) << text; }
    bool Playing(const char* track) const { return m_sfx->IsSoundPlaying(track); }
    // A menu scene with sound and music buttons; returns its menu controller once started.
    ColoringMenu* LoadMenu(const std::string& playScene) {
        // playScene is spliced into the JSON between two raw strings without escaping, so it must
        // be a plain name with no quotes or backslashes. The component refers to its buttons by
        // object name, so those names must match the objects listed below it.
        WriteAsset("scenes/TestMenu", R"({"format": 1, "objects": [
            {"name": "SceneStarter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["Menu"]}]},
            {"name": "Menu", "components": [{"type": "ColoringMenu", "m_soundOffBtn": "SoundOff",
               "m_BGMOffBtn": "MusicOff", "m_BGMOnBtn": "MusicOn", "m_galleryButton": "Gallery",
               "m_defaultPlayScene": ")" + playScene + R"("}]},
            {"name": "SoundOff"}, {"name": "MusicOff"}, {"name": "MusicOn"}, {"name": "Gallery"}]})");
        LoadNow("TestMenu");
        // One frame runs before the lookup, so callers get a menu whose buttons already reflect
        // the current settings.
        Frame();
        Platform::SceneObject* menu = Platform::SceneObject::Find("Menu");
        // Null when the object or the component is absent, so callers assert on the result before
        // using it.
        return menu ? menu->GetComponent<ColoringMenu>() : nullptr;
    }
    // A missing object gives false just like an inactive one; only true proves that the object
    // exists.
    bool ActiveObject(const char* name) const {
        Platform::SceneObject* o = Platform::SceneObject::Find(name);
        return o && o->ActiveSelf();
    }
};

TEST_F(ColoringSystemTest, FirstStartWritesAFreshRecordAndAnOlderFileReadsMissingListsAsEmpty) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NE(m_persister, nullptr);
    // The comparison is on the exact text, so key order, spacing and the way volumes are printed
    // (1.0, not 1) are part of what is tested.
    EXPECT_EQ(DataFile("coloring.txt"), kFreshRecord);
    EXPECT_EQ(m_persister->GetTotalSelectedLevel(), 0);

    // A file from before the lists existed, with music and sound stored off.
    Platform::SceneManager::Instance().Reset();   // the app closes (and saves) first
    // Written after the close, because the save on closing would otherwise replace this text with
    // the running app's record.
    WriteSettingsFile(R"({"Ver":1,"Bgm":0.0,"Sfx":0.0})");
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_TRUE(m_persister->Data().IsFirstTime.empty());
    EXPECT_TRUE(m_persister->Data().SelectedLevels.empty());
    // The lookup returns a position in the list, so -1 means not found and 0 is a valid hit.
    EXPECT_EQ(m_persister->GetIsFirstTime("page.png"), -1);
    EXPECT_FALSE(m_system->IsSoundOn()) << "stored volumes are applied at start";
    EXPECT_FALSE(m_system->IsBGMOn());
    // Recorded before the call that writes, so a single write has to carry both lists. The volumes
    // stay at 0.0, which shows that loading the older file kept them.
    m_persister->RecordSelectedLevel("a.png");
    m_persister->SetIsFirstTime("a.png");   // writes at once
    EXPECT_EQ(DataFile("coloring.txt"), R"({"Ver":1,"Bgm":0.0,"Sfx":0.0,"IsFirstTime":["a.png"],"SelectedLevels":["a.png"]})");
}

TEST_F(ColoringSystemTest, ACorruptFileIsSetAsideAndAFreshOneWritten) {
    // The text stops in the middle of a value, so it cannot be parsed as JSON.
    WriteSettingsFile(R"({"Ver":1,"Bgm":)");
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_EQ(DataFile("coloring.txt"), kFreshRecord);
    int setAside = 0;
    // Names are matched by prefix because what follows "corrupt-" is not fixed. The fresh
    // coloring.txt lacks that part and is not counted.
    for (const auto& entry : fs::directory_iterator(DataDir()))
        if (entry.path().filename().string().rfind("coloring.txt.corrupt-", 0) == 0) ++setAside;
    EXPECT_EQ(setAside, 1);
}

TEST_F(ColoringSystemTest, GameDataListsKeepTheirRules) {
    // These checks use the record on its own, so they need no running engine.
    GameData data(1);
    data.AddIsFirstTime("a");
    data.AddIsFirstTime("a");
    EXPECT_EQ(data.IsFirstTime.size(), 2u) << "no duplicate test";
    // With "a" stored twice, the first position is returned.
    EXPECT_EQ(data.GetIsFirstTime("a"), 0);
    EXPECT_EQ(data.GetIsFirstTime("A"), -1) << "names compare exactly";

    ASSERT_NO_FATAL_FAILURE(Launch());
    // Four names, three of them distinct: the second "a" is not counted, so the total is 3. This
    // differs from AddIsFirstTime above, which keeps repeats.
    for (const char* name : {"a", "b", "a", "c"}) m_persister->RecordSelectedLevel(name);
    EXPECT_EQ(m_persister->GetTotalSelectedLevel(), 3);
    m_persister->ResetSelectedLevel();
    EXPECT_EQ(DataFile("coloring.txt"), kFreshRecord) << "reset writes at once";
}

TEST_F(ColoringSystemTest, MusicFollowsTheScene) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_TRUE(Playing(ColoringSystem::kMenuBgm)) << "the first scene is the menu";
    EXPECT_FALSE(Playing(ColoringSystem::kGameBgm));
    LoadNow("Other");
    EXPECT_FALSE(Playing(ColoringSystem::kMenuBgm));
    EXPECT_TRUE(Playing(ColoringSystem::kGameBgm));
    LoadNow("Other");
    EXPECT_TRUE(Playing(ColoringSystem::kGameBgm)) << "a play scene after a play scene keeps the track";
    LoadNow("Boot");
    EXPECT_TRUE(Playing(ColoringSystem::kMenuBgm));
    EXPECT_FALSE(Playing(ColoringSystem::kGameBgm));

    // Set while the menu track is playing, so the next load shows that a play scene leaves that
    // track alone.
    m_system->m_isUsingOneBGM = true;
    LoadNow("Other");
    EXPECT_TRUE(Playing(ColoringSystem::kMenuBgm)) << "one track everywhere";
    EXPECT_FALSE(Playing(ColoringSystem::kGameBgm));
}

TEST_F(ColoringSystemTest, RatePromptShowsOnTheSceneAfterTheStickerOnceEnoughPagesWereColoured) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NE(m_rate, nullptr);
    const int counter = m_rate->ShowCounter();
    // With a counter of 5 this records p0 to p3, four distinct pages. Repeating p0 afterwards
    // leaves the total at 4, one short. The repeat only works as a duplicate if the counter is at
    // least 2.
    for (int i = 0; i < counter - 1; ++i) m_persister->RecordSelectedLevel("p" + std::to_string(i));
    m_persister->RecordSelectedLevel("p0");
    m_persister->SetIsToStickerScene(true);
    LoadNow("Other");
    EXPECT_FALSE(m_rate->IsShowing()) << "one page short";
    EXPECT_FALSE(m_persister->IsToStickerScene()) << "the flag is cleared by the scene change";

    // This page brings the total up to the counter, but the flag was cleared by the previous load,
    // so enough pages alone do not bring up the prompt.
    m_persister->RecordSelectedLevel("last");
    LoadNow("Other");
    EXPECT_FALSE(m_rate->IsShowing()) << "only after the sticker scene";
    m_persister->SetIsToStickerScene(true);
    LoadNow("Other");
    EXPECT_TRUE(m_rate->IsShowing());
    // Showing the prompt empties the list, so the count towards another prompt starts from zero.
    EXPECT_EQ(m_persister->GetTotalSelectedLevel(), 0);
    EXPECT_EQ(DataFile("coloring.txt"), kFreshRecord);
}

TEST_F(ColoringSystemTest, PersistersAreSavedOnEverySceneChangeAndWhenTheAppCloses) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    m_persister->RecordSelectedLevel("a.png");
    LoadNow("Other");
    EXPECT_NE(DataFile("coloring.txt").find(R"("SelectedLevels":["a.png"])"), std::string::npos);
    // No scene change follows this page, so the save checked above cannot account for it reaching
    // the file.
    m_persister->RecordSelectedLevel("b.png");
    Platform::SceneManager::Instance().Reset();   // what closing the app does
    EXPECT_NE(DataFile("coloring.txt").find(R"("SelectedLevels":["a.png","b.png"])"), std::string::npos);
}

TEST_F(ColoringSystemTest, MenuTogglesChangeLiveAndStoredVolumesSoAMuteHoldsAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ColoringMenu* menu = LoadMenu("Other");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(ActiveObject("SoundOff"));
    EXPECT_FALSE(ActiveObject("MusicOff"));
    // Music has a pair of objects of which one is active at a time, while this scene gives sound
    // only an "off" object.
    EXPECT_TRUE(ActiveObject("MusicOn"));
    EXPECT_FALSE(ActiveObject("Gallery")) << "no gallery system in this build";

    menu->ToggleSound();
    menu->ToggleBGM();
    EXPECT_TRUE(ActiveObject("SoundOff"));
    EXPECT_TRUE(ActiveObject("MusicOff"));
    EXPECT_FALSE(ActiveObject("MusicOn"));
    // Live volumes and the stored record are checked separately, since a mute that reached only
    // one of them would be lost on restart or not be heard at once.
    EXPECT_EQ(m_sfx->Volume(), 0.0f);
    EXPECT_EQ(m_sfx->BGMVolume(), 0.0f);
    EXPECT_EQ(DataFile("coloring.txt"), R"({"Ver":1,"Bgm":0.0,"Sfx":0.0,"IsFirstTime":[],"SelectedLevels":[]})");

    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_FALSE(m_system->IsSoundOn());
    EXPECT_FALSE(m_system->IsBGMOn());
    // The menu is loaded and fetched again, as the earlier pointer belongs to the scene of the
    // previous launch.
    menu = LoadMenu("Other");
    EXPECT_TRUE(ActiveObject("SoundOff"));
    menu->ToggleSound();
    EXPECT_TRUE(m_system->IsSoundOn());
    EXPECT_FALSE(ActiveObject("SoundOff"));
}

TEST_F(ColoringSystemTest, MenuButtonsPlayMoreGamesAndTheGalleryNeverFail) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ColoringMenu* menu = LoadMenu("Other");
    ASSERT_NE(menu, nullptr);
    {
        // What the button opens; that it waits for the parental gate is tested with the gate.
        FernTest::ParentalGateOff gateOff;
        // The gate is off only until the enclosing brace, where gateOff is destroyed.
        menu->OnMoreGames1();
    }
    // Asserted, not just expected, because the next line indexes the first element.
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], m_system->MoreAndroid1) << "BillingMode says GooglePlay";
    EXPECT_FALSE(m_system->IsAmazon());

    FernTest::LogCapture log;
    menu->ShowGallery();
    // Without a gallery system the press ends in a log line, and the menu stays usable for the
    // steps below.
    EXPECT_EQ(log.CountContaining("no gallery", Platform::LogLevel::Info), 1);

    EXPECT_EQ(menu->PlayScene(), "Other");
    menu->ToGame();
    menu->ToGame();   // a second press while loading
    Frame();
    EXPECT_EQ(Platform::SceneManager::Instance().ActiveScene().name, "Other");

    // Until the book selection is built, play opens the colouring scene.
    menu = LoadMenu("LevelSelectCombo");
    EXPECT_EQ(menu->PlayScene(), "Game");
}

// With the gallery system the menu's gallery button shows and opens the gallery over the menu;
// starting a game gives the gallery's pictures back.
TEST_F(ColoringSystemTest, TheGalleryButtonShowsWithTheGallerySystemAndOpensIt) {
    // Written before Launch(), so the engine builds its persisters from this template, which
    // includes one for the gallery.
    WriteAsset("templates/GamePersisters", R"({"format": 1, "object": {"name": "GamePersisters",
        "components": [{"type": "GamePersisters"}],
        "children": [{"name": "ColoringPersister", "components": [{"type": "ColoringPersister"}]},
                     {"name": "RatePersister", "components": [{"type": "RatePersister"}]},
                     {"name": "InGameGalleryPersister", "components": [{"type": "InGameGalleryPersister"}]}]}})");
    // The argument is the inner text of a system list, quotes and commas included. Naming
    // InGameGallery here is what makes GetSystem below return a gallery.
    ASSERT_NO_FATAL_FAILURE(Launch(
        R"("GamePersisters", "AudioSystem", "ColoringSystem", "ColoringLevelSelectSystem", "InGameGallery", "RateGameSys")"));
    auto* gallery = m_engine->GetSystem<Tamsel::InGameGallery::InGameGalleryManager>();
    ASSERT_NE(gallery, nullptr);
    ColoringMenu* menu = LoadMenu("Other");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(ActiveObject("Gallery"));
    FernTest::LogCapture log;
    menu->ShowGallery();
    EXPECT_EQ(log.CountContaining("no gallery", Platform::LogLevel::Info), 0);
    EXPECT_TRUE(gallery->IsActive());
    EXPECT_TRUE(gallery->View()->IsShown());
    // The gallery is hidden first, so the game is started from the plain menu.
    gallery->Show(false);
    menu->ToGame();
    Frame();
    EXPECT_EQ(Platform::SceneManager::Instance().ActiveScene().name, "Other");
}

TEST_F(ColoringSystemTest, InterstitialsWaitForTheSelectionAndTheCountdownAndHonourTheSceneList) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_FALSE(m_system->ShouldShowAds()) << "advertising is off in this build";
    int shown = 0;
    m_system->TryForceShowInterstitial();
    EXPECT_FALSE(m_system->CheckAdsTimer(false)) << "no advertising system: never asks";

    // Advertising is switched on by hand from here; the checks above cover the state in which it
    // is off.
    m_system->m_shouldShowAds = true;
    m_system->m_showInterstitialScenePrefix = {"Other"};
    m_system->SetInterstitialShower([&](std::function<void()> onShown) {
        ++shown;
        // Reporting the advert as shown straight away lets the countdown start within the same
        // scene load, which is why it is already running when checked below.
        onShown();
    });
    EXPECT_FALSE(m_system->CheckAdsTimer(false)) << "not before the selection changed scene once";
    // Requested once for the rest of the test. The Boot load shows nothing and does not use the
    // request up, and later loads of Other need no new one.
    m_system->TryForceShowInterstitial();
    LoadNow("Boot");
    EXPECT_EQ(shown, 0) << "Boot is not in the scene list";
    LoadNow("Other");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(m_system->IsInterstitialCountdownRunning());
    LoadNow("Other");
    EXPECT_EQ(shown, 1) << "none during the countdown";

    FernTest::LogCapture log;
    // Half a second beyond the configured length, so the countdown has ended whatever the frame
    // steps add up to.
    Run(static_cast<float>(m_system->m_interstitialAdsCountdownSeconds) + 0.5f);
    EXPECT_FALSE(m_system->IsInterstitialCountdownRunning());
    EXPECT_EQ(log.CountContaining("*** Timer Null", Platform::LogLevel::Info), 1);
    LoadNow("Other");
    // The same scene that was refused during the countdown shows an advert again once it has run
    // out.
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(m_system->IsInHideBannerScene()) << "index 1 is not in the template's list";
    LoadNow("Boot");
    EXPECT_TRUE(m_system->IsInHideBannerScene()) << "the menu hides the banner";
}

}  // namespace
}  // namespace ColoringTests
