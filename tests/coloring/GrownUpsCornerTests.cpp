// The grown-ups' corner from the app's own template: a screen of the menu's screen manager,
// opened and closed by its navigators, with the sound, music and save-to-computer switches and
// the number of pictures in the gallery.
#include "coloring/ColoringEngineFixture.h"
#include "coloring/GrownUpsCorner.h"
#include "gallery/InGameGalleryManager.h"
#include "gallery/InGameGalleryPersister.h"
#include "platform/os/Settings.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Input.h"
#include "platform/ui/Label.h"
#include "ui/CScreenManager.h"
#include "support/ParentalGateOff.h"
#include "ui/ScreenNavigator.h"

#include <gtest/gtest.h>

namespace ColoringTests {
namespace {

using Fernlark::Coloring::GrownUpsCorner;

// Launches the engine with the gallery, loads a small menu scene around the corner's template and
// gives the tests short ways to reach its objects. Each test calls Start first; until then the
// pointers below are null.
class GrownUpsCornerTest : public ColoringEngineTest {
protected:
    // The corner's door waits for the parental gate; the gate has its own tests.
    FernTest::ParentalGateOff m_gateOff;
    void Start() {
        // The folder setting and the persister template are put in place before Launch, so they
        // are there when the systems start. The picture folder lies in the test's own directory.
        Platform::Settings::Override("pictures.folder", (m_dir / "pictures").string());
        WriteAsset("templates/GamePersisters", R"({"format": 1, "object": {"name": "GamePersisters",
            "components": [{"type": "GamePersisters"}],
            "children": [{"name": "ColoringPersister", "components": [{"type": "ColoringPersister"}]},
                         {"name": "InGameGalleryPersister", "components": [{"type": "InGameGalleryPersister"}]}]}})");
        // A failed ASSERT inside a helper only leaves that helper. This wrapper, also used around
        // Start in the tests, makes the caller stop too.
        ASSERT_NO_FATAL_FAILURE(Launch(R"("GamePersisters", "AudioSystem", "ColoringSystem", "InGameGallery")"));
        m_gallery = m_engine->GetSystem<Tamsel::InGameGallery::InGameGalleryManager>();
        ASSERT_NE(m_gallery, nullptr);
        // SoundOff is a bare root object that the menu shows or hides. It lets a test see whether
        // the menu follows a switch flipped in the corner.
        WriteAsset("scenes/CornerMenu", R"({"format": 1, "objects": [
            {"name": "SceneStarter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["GrownUps", "Menu"]}]},
            {"name": "GrownUps", "template": "GrownUpsCorner"},
            {"name": "Menu", "components": [{"type": "ColoringMenu", "m_soundOffBtn": "SoundOff"}]},
            {"name": "SoundOff"}]})");
        LoadNow("CornerMenu");
        Frame();
        m_root = Platform::SceneObject::Find("GrownUps");
        ASSERT_NE(m_root, nullptr);
    }
    // A root object, active or not.
    static bool RootActive(const std::string& name) {
        for (Platform::SceneObject* o : Platform::SceneManager::Instance().Roots())
            if (o->Name() == name) return o->ActiveSelf();
        // ASSERT macros need a void function, so a missing root is recorded as a failure here and
        // false is returned.
        ADD_FAILURE() << "no root " << name;
        return false;
    }
    Platform::SceneObject* At(const std::string& path) const { return m_root->FindByPath("Canvas/" + path); }
    // A path that leads to no object counts as inactive, whereas Tap and Text need the object to
    // exist.
    bool Active(const std::string& path) const {
        Platform::SceneObject* o = At(path);
        return o && o->ActiveSelf();
    }
    void Tap(const std::string& navigatorPath) { At(navigatorPath)->GetComponent<Tamsel::UI::ScreenNavigator>()->ForceTap(); }
    GrownUpsCorner* Corner() const { return At("Corner")->GetComponent<GrownUpsCorner>(); }
    std::string Text(const std::string& path) const { return At(path)->GetComponent<Platform::Label>()->Text(); }
    // Steps whole frames until the time is reached, so the last frame may run slightly past it: at
    // a step of 0.02, 0.3 seconds takes about 15 frames.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kDt) Frame();
    }

    Platform::SceneObject* m_root = nullptr;
    Tamsel::InGameGallery::InGameGalleryManager* m_gallery = nullptr;
};

TEST_F(GrownUpsCornerTest, OpensOverTheMenuAndClosesBackThroughItsNavigators) {
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* screens = m_root->GetComponent<Tamsel::UI::CScreenManager>();
    ASSERT_NE(screens, nullptr);
    EXPECT_TRUE(Active("Home"));
    EXPECT_FALSE(Active("Corner"));
    Run(0.3f);
    Tap("Home/Open");
    EXPECT_TRUE(Active("Corner"));
    // Both screens take part in the transition: the corner is active at once, but Home is checked
    // as inactive only after the 0.4 seconds that let it finish.
    EXPECT_TRUE(screens->ViewManager()->IsTransitioning());
    Tap("Home/Open");   // during the transition: refused, nothing doubles
    Run(0.4f);
    EXPECT_FALSE(Active("Home"));
    EXPECT_TRUE(Active("Corner"));
    Tap("Corner/Panel/Close");
    Run(0.4f);
    EXPECT_TRUE(Active("Home"));
    EXPECT_FALSE(Active("Corner"));
    // The back key (Escape, Android's back) closes it too; on the menu alone it opens nothing.
    Tap("Home/Open");
    Run(0.4f);
    ASSERT_TRUE(Active("Corner"));
    // The key goes down in one frame and up in the next, so the engine sees one complete press and
    // the later press counts as a new one.
    Frame(kDt, [] { Platform::Input::FeedKey(Platform::Key::Escape, true); });
    Frame(kDt, [] { Platform::Input::FeedKey(Platform::Key::Escape, false); });
    Run(0.4f);
    EXPECT_TRUE(Active("Home"));
    EXPECT_FALSE(Active("Corner"));
    Frame(kDt, [] { Platform::Input::FeedKey(Platform::Key::Escape, true); });
    Run(0.4f);
    EXPECT_TRUE(Active("Home"));
    EXPECT_FALSE(Active("Corner"));
}

TEST_F(GrownUpsCornerTest, SwitchesChangeTheSettingsAndShowThem) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Run(0.3f);
    Tap("Home/Open");
    Run(0.4f);
    // The toggles flip the current state, so the checks after them hold only if sound starts
    // switched on.
    ASSERT_TRUE(m_system->IsSoundOn());
    EXPECT_TRUE(Active("Corner/Panel/Sound/Switch/On"));
    EXPECT_FALSE(Active("Corner/Panel/Sound/Switch/Off"));
    EXPECT_TRUE(Active("Corner/Panel/Save/Switch/On"));
    EXPECT_EQ(Text("Corner/Panel/Count"), "0 pictures in the gallery");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The rest of the text depends on the machine's folders and is printed on failure.
    EXPECT_EQ(Text("Corner/Panel/Folder").rfind("Copies go to ", 0), 0u) << Text("Corner/Panel/Folder");
    EXPECT_NE(Text("Corner/Panel/Folder").find("Fernlark Colouring"), std::string::npos);

    // The button is hidden while sound is on, which makes its appearance after the toggle
    // meaningful.
    EXPECT_FALSE(RootActive("SoundOff"));
    Corner()->ToggleSound();
    EXPECT_FALSE(m_system->IsSoundOn());
    EXPECT_TRUE(RootActive("SoundOff")) << "the menu's own button follows";
    EXPECT_TRUE(Active("Corner/Panel/Sound/Switch/Off"));
    EXPECT_FALSE(Active("Corner/Panel/Sound/Switch/On"));
    Corner()->ToggleMusic();
    EXPECT_FALSE(m_system->IsBGMOn());
    EXPECT_TRUE(Active("Corner/Panel/Music/Switch/Off"));
    Corner()->ToggleSaveToComputer();
    EXPECT_FALSE(m_gallery->SaveToPictures());
    EXPECT_TRUE(Active("Corner/Panel/Save/Switch/Off"));

    // A picture that arrives while the corner is open is counted.
    m_gallery->Persister()->AddFile("a.png", {0, 0});
    // The label is brought up to date during a frame, so one has to pass between adding a file and
    // reading the count. One file and then two cover the singular and the plural wording.
    Frame();
    EXPECT_EQ(Text("Corner/Panel/Count"), "1 picture in the gallery");
    m_gallery->Persister()->AddFile("b.png", {0, 0});
    Frame();
    EXPECT_EQ(Text("Corner/Panel/Count"), "2 pictures in the gallery");
}

// The home folder must match up to a path separator: a neighbouring folder whose name merely
// begins with the same letters is left whole. An empty home shortens nothing, though every path
// begins with an empty string.
TEST(GrownUpsCornerFolder, HomeIsShortenedToATilde) {
    EXPECT_EQ(GrownUpsCorner::ShortFolder("/home/ann/Pictures/App", "/home/ann"), "~/Pictures/App");
    EXPECT_EQ(GrownUpsCorner::ShortFolder("/home/annie/Pictures", "/home/ann"), "/home/annie/Pictures");
    EXPECT_EQ(GrownUpsCorner::ShortFolder("/srv/pics", ""), "/srv/pics");
}

}  // namespace
}  // namespace ColoringTests
