// The small layout components of the menu, colouring and decoration screens, from scene data.
#include "support/EngineBoot.h"
#include "support/SceneFrame.h"
#include "content/ButtonPressMenu.h"
#include "content/ClipLooper.h"
#include "content/ContentComponents.h"
#include "platform/os/Log.h"
#include "platform/scene/ElementRect.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Platform::SceneObject;
using Platform::Vec2;

// Each test writes its scene as JSON into a temporary asset folder, loads it as the boot scene and
// then reads rects, pictures or tweens after stepped frames. The fixture object is new for each
// test, but the scene manager, the assets and the screen size are shared by the whole process, so
// SetUp and TearDown put them back.
class MenuLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
        m_temp.emplace("fern_layout");
        m_dir = m_temp->Path();
        fs::create_directories(m_dir / "scenes");
        ASSERT_TRUE(FernTest::EngineBoot::UseAssets(m_dir));
        Fernlark::Coloring::RegisterContentComponents(FernTest::EngineBoot::RegisterBaseLibraries());
        Platform::SceneManager::Instance().Reset();
    }
    void TearDown() override {
        // Scenes are dropped first, then the asset folder is forgotten, and the folder itself is
        // deleted last, after its users.
        Platform::SceneManager::Instance().Reset();
        FernTest::EngineBoot::ForgetAssets();
        // The screen size is static, so a tall or wide case would otherwise carry over into the
        // next test.
        Platform::ElementRect::SetScreenSize({1080, 1920});
        m_temp.reset();
    }
    // Loads a scene of `objects` (JSON array text) on a screen of `screen` pixels and runs a frame.
    void Load(const std::string& objects, Vec2 screen = {1080, 1920}) {
        // The size has to be in place before the scene loads, because the layout controllers pick
        // their layout from it in the load or in the frame that follows.
        Platform::ElementRect::SetScreenSize(screen);
        // Truncating lets one test load several scenes in turn under the same name. The stream is
        // a temporary, so the file is flushed and closed at the end of this statement, before
        // LoadBootScene reads it.
        std::ofstream(m_dir / "scenes" / "Layout.json", std::ios::trunc) << R"({"format": 1, "objects": )" + objects + "}";
        ASSERT_TRUE(FernTest::EngineBoot::LoadBootScene({"Layout"}, "Layout"));
        // A frame of zero length lets the components act once without using up time, which the
        // tests that count seconds rely on.
        Frame(0.0f);
    }
    void Frame(float dt) {
        Platform::SceneManager::Instance().StartNew();
        FernTest::StepSceneFrame(dt);
    }
    static SceneObject& Get(const char* name) {
        SceneObject* o = SceneObject::Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    fs::path m_dir;
    std::optional<FernTest::TempDir> m_temp;   // owns m_dir
};

// A tall-screen controller over a screen of 1080 units and elements that it moves.
std::string ThinScene(const char* type, const char* fields, const char* children) {
    // The texts are spliced into the JSON as they stand: `fields` holds members without a comma at
    // either end, and `children` holds the objects inside "Screen". "Screen" keeps its 1080 x 1920
    // units whatever pixel size Load is given, so picture scales are worked out from a width of
    // 1080.
    return std::string(R"([{"name": "SceneStarter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["Ctl"]}]},
        {"name": "Ctl", "components": [{"type": ")") + type + R"(", )" + fields + R"(}]},
        {"name": "Screen", "rect": {"size": [1080, 1920]}, "children": [)" + children + "]}]";
}

TEST_F(MenuLayoutTest, ColouringScreenTakesTheTallLayoutOnlyAboveRatio218) {
    const char* fields = R"("m_buttonHome": "Screen/Home", "m_buttonUndo": "Screen/Undo", "m_colorSelector": "Screen/Selector",
        "m_mainImage": "Screen/Main", "m_mainImageBG": "Screen/MainBG", "m_screen": "Screen")";
    const char* children = R"({"name": "Home", "rect": {"pos": [-400, 800]}}, {"name": "Undo", "rect": {"pos": [300, 800]}},
        {"name": "Selector", "rect": {"pos": [0, -700]}}, {"name": "Main", "rect": {"size": [540, 540]}},
        {"name": "MainBG", "rect": {"size": [540, 540]}})";
    struct Case {
        Vec2 screen;
        bool tall;
    };
    // The heights lie close to the limit on both sides: 2400 / 1080 = 2.22 takes the tall layout
    // and 2340 / 1080 = 2.17 does not. The landscape case has a ratio of 720 / 1280 = 0.56.
    for (const Case& c : {Case{{1080, 2400}, true}, Case{{1080, 2340}, false}, Case{{1280, 720}, false}}) {
        Load(ThinScene("ThinDeviceScreenController", fields, children), c.screen);
        SCOPED_TRACE(c.screen.y);
        EXPECT_EQ(Get("Undo").Rect().AnchoredPosition().x, c.tall ? 148.0f : 300.0f);
        EXPECT_EQ(Get("Undo").Rect().AnchoredPosition().y, 800.0f);
        EXPECT_EQ(Get("Home").Rect().AnchoredPosition().x, -400.0f) << "home is never moved";
        EXPECT_EQ(Get("Selector").Rect().LocalScale().x, c.tall ? 0.8f : 1.0f);
        // The selector is made smaller and shifted sideways together, from x 0 to 62.
        EXPECT_EQ(Get("Selector").Rect().AnchoredPosition().x, c.tall ? 62.0f : 0.0f);
        EXPECT_EQ(Get("Main").Rect().LocalScale().x, c.tall ? 2.0f : 1.0f) << "1080 / 540";
        EXPECT_EQ(Get("MainBG").Rect().LocalScale().y, c.tall ? 2.0f : 1.0f);
    }
}

TEST_F(MenuLayoutTest, DecorationScreenMovesItsButtonsOnTallScreens) {
    const char* fields = R"("m_back": "Screen/Back", "m_camera": "Screen/Camera", "m_mainImage": "Screen/Main", "m_screen": "Screen")";
    const char* children = R"({"name": "Back"}, {"name": "Camera"}, {"name": "Main", "rect": {"size": [720, 720]}})";
    Load(ThinScene("ThinDeviceDecorScreenController", fields, children), {1080, 2400});
    // The scene gives neither button a rect, so these x values come from the controller and not
    // from the JSON.
    EXPECT_EQ(Get("Back").Rect().AnchoredPosition().x, 44.0f);
    EXPECT_EQ(Get("Camera").Rect().AnchoredPosition().x, -47.0f);
    // The 720 unit picture is stretched to the screen's width: 1080 / 720 = 1.5.
    EXPECT_FLOAT_EQ(Get("Main").Rect().LocalScale().x, 1.5f);
}

TEST_F(MenuLayoutTest, LogoShrinksOnlyWhenWiderThanTheScreen) {
    // A width equal to the screen's is the edge case and leaves the logo alone.
    for (float width : {1080.0f, 1200.0f}) {
        Load(R"([{"name": "SceneStarter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["Ctl"]}]},
            {"name": "Ctl", "components": [{"type": "MenuLogoSize", "m_screen": "Screen", "m_logo": "Screen/Logo"}]},
            {"name": "Screen", "rect": {"size": [1080, 1920]}, "children": [{"name": "Logo", "rect": {"size": [)" +
             std::to_string(width) + R"(, 300]}}]}])");
        // The shrink is a fixed factor and not a fit: 1200 x 0.85 gives 1020 units, while an exact
        // fit would need 0.9.
        EXPECT_EQ(Get("Logo").Rect().LocalScale().x, width > 1080.0f ? 0.85f : 1.0f) << width;
    }
}

TEST_F(MenuLayoutTest, ClipLooperShowsTheSecondPictureFirstWrapsAndIgnoresAnEmptyList) {
    Load(R"([{"name": "Anim", "components": [{"type": "Image", "sprite": "menu/title_banner"},
        {"type": "ClipLooper", "m_image": "Anim", "m_clipSpeed": 0.1,
         "m_clips": ["menu/button_play", "menu/menu_bg", "menu/title_banner"]}]},
        {"name": "Empty", "components": [{"type": "Image", "sprite": "menu/title_banner"},
        {"type": "ClipLooper", "m_image": "Empty", "m_clips": []}]}])");
    auto* image = Get("Anim").GetComponent<Platform::Image>();
    auto* looper = Get("Anim").GetComponent<Fernlark::Coloring::ClipLooper>();
    EXPECT_EQ(image->SpriteName(), "title_banner") << "the scene's picture until the first step";
    // Half of the 0.1 second step has passed, which is too little to change the picture.
    Frame(0.05f);
    EXPECT_EQ(image->SpriteName(), "title_banner");
    // The index goes 1, 2, back to 0, then 1, so the first entry of the list is seen only after a
    // full round.
    const char* expected[] = {"menu_bg", "title_banner", "button_play", "menu_bg"};
    for (const char* name : expected) {
        // Together with the 0.05 seconds before, the time reaches 0.15, 0.25, 0.35 and 0.45, so
        // each frame passes one multiple of the step.
        Frame(0.1f);
        EXPECT_EQ(image->SpriteName(), name);
    }
    EXPECT_EQ(looper->CurrentIndex(), 1);
    // "Empty" has gone through the same 0.95 seconds by now, and its looper, having nothing to
    // choose from, must leave the scene's picture in place.
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_EQ(Get("Empty").GetComponent<Platform::Image>()->SpriteName(), "title_banner");
}

TEST_F(MenuLayoutTest, MenuButtonScalesDownOnPressAndBackOnRelease) {
    Load(R"([{"name": "Button", "components": [{"type": "ButtonPressMenu"},
        {"type": "TweenScale", "m_tweenData": {"m_id": "tw_scale_down"}, "m_type": 2,
         "m_scaleData": [{"m_scale": [0.9, 0.9], "m_tween": {"m_timeData": {"m_duration": {"m_min": 0.1, "m_max": 0.1}}}}]},
        {"type": "TweenScale", "m_tweenData": {"m_id": "tw_scale_normal"}, "m_type": 2,
         "m_scaleData": [{"m_scale": [1.0, 1.0], "m_tween": {"m_timeData": {"m_duration": {"m_min": 0.1, "m_max": 0.1}}}}]}]}])");
    SceneObject& button = Get("Button");
    auto* press = button.GetComponent<Fernlark::Coloring::ButtonPressMenu>();
    // The pointer handlers are called directly, so no hit test or canvas layout takes part. The
    // button finds its tweens by the ids given in the scene.
    press->OnPointerDown({});
    // Ten frames make 0.2 seconds, twice the length of the tween, so the scale has settled at its
    // end value.
    for (int i = 0; i < 10; ++i) Frame(0.02f);
    EXPECT_NEAR(button.Rect().LocalScale().x, 0.9f, 1e-4f);
    press->OnPointerUp({});
    Frame(0.02f);
    // Both tweens write the same scale, so one that went on after the release would work against
    // the other.
    EXPECT_FALSE(press->Tweener()->IsTweenPlaying("tw_scale_down")) << "the press tween is stopped";
    for (int i = 0; i < 10; ++i) Frame(0.02f);
    EXPECT_NEAR(button.Rect().LocalScale().x, 1.0f, 1e-4f);
}

}  // namespace
