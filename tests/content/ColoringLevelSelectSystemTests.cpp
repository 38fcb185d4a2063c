// The selection part of the level selection system: the choice from the settings and from
// bound calls, refused names, and the colouring library's view of it through the engine.
#include "support/EngineBoot.h"
#include "support/LogCapture.h"
#include "support/SceneFrame.h"
#include "coloring/IColoringLevelSelection.h"
#include "content/ColoringLevelSelectSystem.h"
#include "content/ContentComponents.h"
#include "core/TamselEngine.h"
#include "platform/os/Log.h"
#include "platform/os/Settings.h"
#include "platform/scene/SceneManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Fernlark::Coloring::ColoringLevelSelectSystem;
using Fernlark::Coloring::IColoringLevelSelection;

// Boots a real engine from a scene file written into a temporary asset folder. SetUp and TearDown
// undo each other completely enough that one test calls them by hand to get a second, clean start.
class LevelSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
        // emplace makes a new folder on every SetUp, so nothing from an earlier start is found in
        // it.
        m_temp.emplace("fern_content");
        m_dir = m_temp->Path();
        fs::create_directories(m_dir / "scenes");
        // A failed ASSERT in SetUp makes the test body be skipped, so no engine is started without
        // its assets.
        ASSERT_TRUE(FernTest::EngineBoot::UseAssets(m_dir));
        Fernlark::Coloring::RegisterContentComponents(FernTest::EngineBoot::RegisterBaseLibraries());
        Platform::Settings::Clear();
        FernTest::EngineBoot::ResetScenes();
    }
    void TearDown() override {
        // The scenes go first, while the settings and the asset folder they were started with are
        // still there; the folder itself goes last.
        FernTest::EngineBoot::ResetScenes();
        Platform::Settings::Clear();
        FernTest::EngineBoot::ForgetAssets();
        m_temp.reset();
    }

    // Starts an engine with the app's ColoringLevelSelectSystem template and returns the
    // selection as the colouring scene sees it.
    IColoringLevelSelection* Launch() {
        // The stream is a temporary that closes at the end of this statement, so the scene file is
        // complete before it is loaded.
        std::ofstream(m_dir / "scenes" / "Boot.json") << R"({"format": 1, "objects": [
            {"name": "Engine", "components": [{"type": "TamselEngine",
             "m_systemTemplates": ["ColoringLevelSelectSystem"]}]}]})";
        EXPECT_TRUE(FernTest::EngineBoot::LoadBootScene({"Boot"}));
        auto* engine = Tamsel::Core::TamselEngine::Instance();
        // Null means the scene brought up no engine, which is why callers assert on the result
        // before using it.
        if (!engine) return nullptr;
        FernTest::StepSceneFrame(0.02f);
        return engine->GetSystem<IColoringLevelSelection>();
    }

    fs::path m_dir;
    std::optional<FernTest::TempDir> m_temp;   // owns m_dir
};

TEST_F(LevelSelectionTest, ChoiceComesFromTheSettingsWithADerivedThumbnailName) {
    // Settings are overridden before Launch, because the choice is taken from them when the system
    // starts.
    Platform::Settings::Override("selection.book", "demo");
    Platform::Settings::Override("selection.page", "page_garden.png");
    IColoringLevelSelection* selection = Launch();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->GetBookName(), "demo");
    EXPECT_EQ(selection->GetFileName(), "page_garden.png");
    // Without a thumbnail setting the name is derived: "_thumb" goes in front of the extension.
    EXPECT_EQ(selection->GetThumbFileName(), "page_garden_thumb.png");
}

TEST_F(LevelSelectionTest, ThumbnailSettingWinsAndNoSettingsMeansNoChoice) {
    Platform::Settings::Override("selection.book", "zoo");
    Platform::Settings::Override("selection.page", "lion.png");
    Platform::Settings::Override("selection.thumb", "lion_small.png");
    IColoringLevelSelection* selection = Launch();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->GetThumbFileName(), "lion_small.png");

    // Ends the first engine and clears the settings, so the old pointer must not be used and the
    // selection is fetched again. The closing TearDown then applies to this second start.
    TearDown();
    SetUp();
    selection = Launch();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->GetBookName(), "");
    EXPECT_EQ(selection->GetFileName(), "");
    EXPECT_EQ(selection->GetThumbFileName(), "");
}

TEST_F(LevelSelectionTest, NamesThatWouldLeaveTheirFolderAreRefusedAndLogged) {
    struct Case {
        const char* name;
        bool plain;
    };
    // Only the whole names "." and ".." are refused, so "..page.png" is plain. Either kind of
    // slash is refused anywhere in a name.
    const Case cases[] = {
        {"page.png", true}, {"my book", true}, {"..page.png", true}, {"", false}, {".", false},
        {"..", false},      {"../ratedata.txt", false}, {"a/b.png", false}, {"a\\b.png", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ColoringLevelSelectSystem::IsPlainName(c.name), c.plain) << c.name;

    Platform::Settings::Override("selection.book", "..");
    Platform::Settings::Override("selection.page", "page.png");
    FernTest::LogCapture log;
    IColoringLevelSelection* selection = Launch();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->GetBookName(), "");
    // The page name is plain by itself, but a refused book drops the whole choice from the
    // settings.
    EXPECT_EQ(selection->GetFileName(), "");
    EXPECT_EQ(log.CountContaining("refused book \"..\"", Platform::LogLevel::Warning), 1);

    auto* system = dynamic_cast<ColoringLevelSelectSystem*>(selection);
    ASSERT_NE(system, nullptr);
    system->SelectBook("demo");
    // Calls are judged one by one, unlike the settings: this refused page stays empty while the
    // book and the thumbnail around it are taken.
    system->SelectLevelFileName("../../etc/passwd");
    system->SelectThumbFileName("t.png");
    EXPECT_EQ(selection->GetBookName(), "demo");
    EXPECT_EQ(selection->GetFileName(), "");
    EXPECT_EQ(selection->GetThumbFileName(), "t.png");
}

TEST_F(LevelSelectionTest, BoundSelectMethodsAreCallableByName) {
    IColoringLevelSelection* selection = Launch();
    ASSERT_NE(selection, nullptr);
    auto* system = dynamic_cast<ColoringLevelSelectSystem*>(selection);
    const Platform::TypeInfo& info = system->GetTypeInfo();
    for (const char* method : {"SelectBook", "SelectLevelFileName", "SelectThumbFileName"}) {
        const Platform::MethodInfo* m = info.FindMethod(method);
        // The lookup is by text, so renaming a bound method fails here rather than at compile
        // time.
        ASSERT_NE(m, nullptr) << method;
        m->invoke(*system, Platform::BindingArg(std::string("x.png")));
    }
    EXPECT_EQ(selection->GetBookName(), "x.png");
    EXPECT_EQ(selection->GetFileName(), "x.png");
    EXPECT_EQ(selection->GetThumbFileName(), "x.png");
    // Without an extension the suffix goes at the end; with several dots, only the last one starts
    // the extension.
    EXPECT_EQ(ColoringLevelSelectSystem::DefaultThumbName("page"), "page_thumb");
    EXPECT_EQ(ColoringLevelSelectSystem::DefaultThumbName("a.b.png"), "a.b_thumb.png");
}

}  // namespace
