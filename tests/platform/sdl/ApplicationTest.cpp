// The frame loop, headless: a scene from files is laid out, drawn and captured; a tap goes through
// the real dispatch and a button's binding loads the next scene; new components start before a
// tap reaches them; root canvases have their size while a scene starts; pausing stops time.
#include "platform/sdl/Application.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneComponents.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/sdl/ScreenCapture.h"
#include "platform/routine/Routine.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiComponents.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Platform;
namespace fs = std::filesystem;

// Sums the frame time it is given and counts pause notifications.
class TimeCounter : public Component {
    FERN_COMPONENT(TimeCounter)
public:
    static inline float total = 0;
    static inline int pauses = 0;
    static inline int resumes = 0;
    void Update(float dt) override { total += dt; }
    void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
};
void TimeCounter::Describe(TypeBuilder<TimeCounter>&) {}

// In its first update it recolours the button and captures the screen at the end of that frame.
class Snapper : public Component {
    FERN_COMPONENT(Snapper)
public:
    static inline std::shared_ptr<Texture2D> shot;
    void Update(float) override {
        if (m_done) return;
        m_done = true;
        SceneObject::Find("Button")->GetComponent<Image>()->SetColor(Color{0, 1, 0, 1});
        StartRoutine(Capture());
    }

private:
    static Routine Capture() {
        co_await WaitEndOfFrame{};
        shot = ScreenCapture::Capture();
    }
    bool m_done = false;
};
void Snapper::Describe(TypeBuilder<Snapper>&) {}

// Logs its first-frame call and the clicks it gets.
class StartThenClick : public Component, public IPointerClickHandler {
    FERN_COMPONENT(StartThenClick)
public:
    static inline std::vector<std::string> log;
    void Start() override { log.push_back("start"); }
    void OnPointerClick(const PointerEventData&) override { log.push_back("click"); }
};
void StartThenClick::Describe(TypeBuilder<StartThenClick>&) {}

// Reads the bar's width in layout units when it wakes and at the scene-loaded notification; in
// between it doubles the canvas's scale factor, as a system that picks a layout might.
class StartupProbe : public Component {
    FERN_COMPONENT(StartupProbe)
public:
    static inline float awakeWidth = 0, loadedWidth = 0;
    void Awake() override {
        awakeWidth = Bar().Size().x;
        SceneObject::Find("Canvas")->GetComponent<CanvasScaler>()->SetConstantScaleFactor(4);
        m_loaded = SceneManager::Instance().SubscribeSceneLoaded([](const SceneInfo&) { loadedWidth = Bar().Size().x; });
    }

private:
    static ElementRect& Bar() { return SceneObject::Find("Canvas")->Child(0)->Rect(); }
    Subscription m_loaded;
};
void StartupProbe::Describe(TypeBuilder<StartupProbe>&) {}

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_temp.emplace("fern_app_test");   // under the system temp folder (honours TMPDIR)
        dir = m_temp->Path();
        assets = dir / "assets";
        Write(assets / "index.json", R"({"format": 1, "files": {
            "scenes/One": "scenes/One.json", "scenes/Two": "scenes/Two.json", "scenes/Snap": "scenes/Snap.json",
            "scenes/Tap": "scenes/Tap.json", "scenes/Startup": "scenes/Startup.json", "settings": "settings.json"}})");
        Write(assets / "settings.json", R"({"scenes": ["One", "Two"]})");
        Write(assets / "scenes/One.json", R"({"format": 1, "objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"},
                {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize", "scaleFactor": 2}],
             "children": [
                {"name": "Button", "rect": {"pos": [0, 0], "size": [20, 20]}, "components": [
                    {"type": "Image", "color": [1, 0, 0, 1]},
                    {"type": "Button", "onClick": [{"target": "Link", "method": "Load", "arg": "Two"}]}]}]},
            {"name": "Link", "components": [{"type": "SceneLink"}]},
            {"name": "Clock", "components": [{"type": "TimeCounter"}]}]})");
        Write(assets / "scenes/Snap.json", R"({"format": 1, "objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Button", "rect": {"size": [20, 20]}, "components": [{"type": "Image", "color": [1, 0, 0, 1]}]}]},
            {"name": "Snapper", "components": [{"type": "Snapper"}]}]})");
        Write(assets / "scenes/Tap.json", R"({"format": 1, "objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Target", "rect": {"size": [40, 40]}, "components": [{"type": "Image"}, {"type": "StartThenClick"}]}]}]})");
        Write(assets / "scenes/Startup.json", R"({"format": 1, "objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"},
                {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize", "scaleFactor": 2}],
             "children": [{"name": "Bar", "rect": {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "size": [0, 10]}}]},
            {"name": "Probe", "components": [{"type": "StartupProbe"}]}]})");
        Write(assets / "scenes/Two.json", R"({"format": 1, "objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Back", "rect": {"size": [400, 400]}, "components": [{"type": "Image", "color": [0, 0, 1, 1]}]}]}]})");
        TimeCounter::total = 0;
        TimeCounter::pauses = TimeCounter::resumes = 0;
        config.assetDir = assets.string();
        config.dataDir = (dir / "data").string();
        config.headless = true;
        config.width = 100;
        config.height = 160;
        config.fixedDt = 0.05f;
    }
    void TearDown() override {
        app.Shutdown();
        m_temp.reset();
    }
    bool Start(std::string* error) {
        return app.Init(config, [] {
            RegisterSceneComponents(ComponentRegistry::Instance());
            RegisterUiComponents(ComponentRegistry::Instance());
            ComponentRegistry::Instance().Add<TimeCounter>();
            ComponentRegistry::Instance().Add<Snapper>();
            ComponentRegistry::Instance().Add<StartThenClick>();
            ComponentRegistry::Instance().Add<StartupProbe>();
        }, error);
    }
    Color32 Pixel(int x, int y) {
        auto frame = app.CaptureFrame();
        return frame ? frame->GetPixel32(x, y) : Color32{};
    }

    std::optional<FernTest::TempDir> m_temp;   // owns dir
    fs::path dir, assets;
    AppConfig config;
    Application app;
};

TEST_F(ApplicationTest, TapOnTheButtonLoadsTheNextScene) {
    std::string error;
    ASSERT_TRUE(Start(&error)) << error;
    EXPECT_EQ(Application::Current(), &app);
    EXPECT_EQ(app.ScreenWidth(), 100);
    EXPECT_EQ(SceneManager::Instance().ActiveScene().name, "One");
    app.RunFrame();
    EXPECT_EQ(app.FrameCount(), 1u);
    EXPECT_FLOAT_EQ(app.LastDt(), 0.05f);
    EXPECT_FLOAT_EQ(TimeCounter::total, 0.05f);
    // The button: 20 units at 2 px per unit around the screen's centre (50, 80).
    EXPECT_EQ(Pixel(50, 80), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(50, 95), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(50, 125), (Color32{0, 0, 0, 255}));

    int frame = 0;
    app.SetFrameHook([&] {
        if (frame == 0) Input::FeedMouseButton(true, {50, 80});
        if (frame == 1) Input::FeedMouseButton(false, {50, 80});
        ++frame;
    });
    app.RunFrame();
    EXPECT_EQ(SceneManager::Instance().ActiveScene().name, "One");
    app.RunFrame();
    EXPECT_EQ(SceneManager::Instance().ActiveScene().name, "Two");   // loaded at the end of that frame
    EXPECT_EQ(Pixel(50, 80), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(2, 2), (Color32{0, 0, 255, 255}));

    const fs::path shot = dir / "shot.png";
    ASSERT_TRUE(app.SaveScreenshot(shot.string()));
    EXPECT_GT(fs::file_size(shot), 0u);
}

// A tap in the first frame after a load (the first scene, and one loaded at the end of a frame)
// reaches components only after their first-frame call.
TEST_F(ApplicationTest, TapInTheFirstFrameAfterALoadComesAfterStart) {
    config.firstScene = "Tap";
    StartThenClick::log.clear();
    std::string error;
    ASSERT_TRUE(Start(&error)) << error;
    bool tap = true;
    app.SetFrameHook([&] {
        if (!tap) return;
        Input::FeedMouseButton(true, {50, 80});
        Input::FeedMouseButton(false, {50, 80});
        tap = false;
    });
    app.RunFrame();
    EXPECT_EQ(StartThenClick::log, (std::vector<std::string>{"start", "click"}));

    SceneManager::Instance().LoadScene("Tap");
    app.RunFrame();   // loads the scene again at its end
    tap = true;
    app.RunFrame();
    EXPECT_EQ(StartThenClick::log, (std::vector<std::string>{"start", "click", "start", "click"}));
}

// A root canvas is laid out when it is created and again before the scene-loaded notification:
// a stretched bar reads the real width while the scene wakes and when it has loaded.
TEST_F(ApplicationTest, RootCanvasIsLaidOutBeforeTheSceneStarts) {
    config.firstScene = "Startup";
    StartupProbe::awakeWidth = StartupProbe::loadedWidth = 0;
    std::string error;
    ASSERT_TRUE(Start(&error)) << error;
    EXPECT_FLOAT_EQ(StartupProbe::awakeWidth, 50.0f);    // 100 px at 2 px per unit
    EXPECT_FLOAT_EQ(StartupProbe::loadedWidth, 25.0f);   // at 4 px per unit
}

TEST_F(ApplicationTest, EndOfFrameCaptureShowsTheFrameJustDrawn) {
    config.firstScene = "Snap";
    Snapper::shot.reset();
    std::string error;
    ASSERT_TRUE(Start(&error)) << error;
    app.RunFrame();
    ASSERT_NE(Snapper::shot, nullptr);
    EXPECT_EQ(Snapper::shot->GetPixel32(50, 80), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Snapper::shot->GetPixel32(50, 150), (Color32{0, 0, 0, 255}));
    Snapper::shot.reset();
}

TEST_F(ApplicationTest, PausedFramesDoNotAdvanceTime) {
    config.fixedDt.reset();   // real time, capped
    std::string error;
    ASSERT_TRUE(Start(&error)) << error;
    app.RunFrame();
    const float before = TimeCounter::total;
    EXPECT_GT(before, 0.0f);
    EXPECT_LE(app.LastDt(), 1.0f / 3.0f);
    app.SetPaused(true);
    EXPECT_EQ(TimeCounter::pauses, 1);
    const auto frames = app.FrameCount();
    for (int i = 0; i < 3; ++i) app.RunFrame();
    EXPECT_EQ(app.FrameCount(), frames);
    EXPECT_EQ(TimeCounter::total, before);
    app.SetPaused(false);
    EXPECT_EQ(TimeCounter::resumes, 1);
    app.RunFrame();
    EXPECT_EQ(app.FrameCount(), frames + 1);
    EXPECT_GT(TimeCounter::total, before);
    EXPECT_LE(TimeCounter::total - before, 1.0f / 3.0f);
}

TEST_F(ApplicationTest, StartFailuresAreReportedNotFatal) {
    config.assetDir = (dir / "nowhere").string();
    std::string error;
    EXPECT_FALSE(Start(&error));
    EXPECT_FALSE(error.empty());
    app.Shutdown();

    config.assetDir = assets.string();
    config.firstScene = "Missing";
    error.clear();
    EXPECT_FALSE(Start(&error));
    EXPECT_NE(error.find("Missing"), std::string::npos) << error;
    app.RunFrame();   // harmless after a failed start
    EXPECT_EQ(app.FrameCount(), 0u);
}

}  // namespace
