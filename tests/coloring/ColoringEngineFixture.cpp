/*
 * Boots a whole engine from JSON scenes in a temporary folder, steps it by hand and takes it down
 * again. SetUp prepares folders, component types and input; Launch then writes and loads the boot
 * scene and keeps plain pointers to the systems found, so it has to run before a test uses them.
 * Frame is the single step that Launch, LoadNow and Run build on. Much of the state lives in
 * process-wide singletons, which is why it is reset both before and after a test.
 */
#include "coloring/ColoringEngineFixture.h"

#include "support/EngineBoot.h"
#include "support/SceneFrame.h"
#include "audio/AudioComponents.h"
#include "audio/AudioSystem.h"
#include "coloring/ColoringComponents.h"
#include "content/ContentComponents.h"
#include "gallery/GalleryComponents.h"
#include "platform/os/Log.h"
#include "platform/os/OpenUrl.h"
#include "platform/os/Settings.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ElementRect.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateCache.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/SoundComponents.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "prompts/PromptsComponents.h"
#include "ui/UiFrameworkComponents.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace ColoringTests {

namespace fs = std::filesystem;

void ColoringEngineTest::SetUp() {
    Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
    m_dir = FernTest::EngineBoot::UseTempFolders(m_temp, "fern_coloring");
    ASSERT_TRUE(FernTest::EngineBoot::UseAssets(m_dir / "assets", FernTest::EngineBoot::Audio::On));
    Platform::Settings::Clear();
    // The persisters these tests need, whatever other libraries join the app's template.
    WriteAsset("templates/GamePersisters", R"({"format": 1, "object": {"name": "GamePersisters",
        "components": [{"type": "GamePersisters"}],
        "children": [{"name": "ColoringPersister", "components": [{"type": "ColoringPersister"}]},
                     {"name": "RatePersister", "components": [{"type": "RatePersister"}]}]}})");

    // The scenes and templates name their components by type, so the libraries are registered
    // before Launch loads any of them.
    auto& registry = FernTest::EngineBoot::RegisterBaseLibraries();
    Platform::RegisterSoundComponents(registry);
    Tamsel::UI::RegisterUiFrameworkComponents(registry);
    Tamsel::Audio::RegisterAudioComponents(registry);
    Fernlark::Prompts::RegisterPromptsComponents(registry);
    Fernlark::Coloring::RegisterColoringComponents(registry);
    Fernlark::Coloring::RegisterContentComponents(registry);
    Tamsel::InGameGallery::RegisterGalleryComponents(registry);
    Platform::ElementRect::SetScreenSize({540, 960});
    // Records the address instead of opening it and reports success. The lambda holds `this`, so
    // TearDown has to replace it before the fixture is gone.
    Platform::OpenUrl::SetLauncherForTest([this](const std::string& url) {
        m_opened.push_back(url);
        return true;
    });
    Platform::Input::Reset();
    Platform::EventSystem::Instance().Reset();
    FernTest::EngineBoot::ResetScenes();
}

void ColoringEngineTest::TearDown() {
    Platform::SceneManager::Instance().Reset();
    Platform::RoutineScheduler::Instance().StopEverything();
    Tamsel::Core::TamselEngine::ResetInstanceForTest();
    Platform::EventSystem::Instance().Reset();
    Platform::Input::Reset();
    Platform::OpenUrl::SetLauncherForTest({});
    FernTest::EngineBoot::ForgetAssets();
    Platform::AudioClip::ClearCache();
    Platform::Settings::Clear();
    // Comes last, after the scenes, asset lookup and clip cache that worked with files in this
    // folder have been cleared.
    m_temp.reset();
}

void ColoringEngineTest::WriteAsset(const std::string& resource, const std::string& text) {
    const fs::path file = m_dir / "assets" / (resource + ".json");
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    // A template read earlier under the same name would otherwise still be served from the cache
    // in place of the new text.
    Platform::TemplateCache::Clear();
}

// `systems` is pasted unchanged into a JSON array, so it must be a comma-separated list of names
// in double quotes, as kSystems is; an empty string gives an engine with no systems.
void ColoringEngineTest::Launch(const std::string& systems, std::vector<std::string> buildList) {
    FernTest::EngineBoot::ResetScenes();
    WriteAsset("scenes/Boot", R"({"format": 1, "objects": [
        {"name": "TamselEngine", "components": [{"type": "TamselEngine", "m_systemTemplates": [)" + systems + "]}]}]}");
    WriteAsset("scenes/Other", R"({"format": 1, "objects": [{"name": "Nothing"}]})");
    ASSERT_TRUE(FernTest::EngineBoot::LoadBootScene(std::move(buildList)));
    m_engine = Tamsel::Core::TamselEngine::Instance();
    ASSERT_NE(m_engine, nullptr);
    m_system = m_engine->GetSystem<Fernlark::Coloring::ColoringSystem>();
    m_persisters = m_engine->GetSystem<Tamsel::Serialization::GamePersisters>();
    m_persister = m_persisters ? m_persisters->GetPersister<Fernlark::Coloring::ColoringPersister>() : nullptr;
    m_rate = m_engine->GetSystem<RateGameSystem::RateGameManager>();
    if (auto* audio = m_engine->GetSystem<Tamsel::Audio::AudioSystem>())
        m_sfx = audio->GetManager<Tamsel::Audio::SfxManager>();
    Frame();
}

void ColoringEngineTest::LoadNow(const std::string& scene) {
    std::string error;
    // A failed ASSERT leaves only this helper; the calling test runs on unless it checks for the
    // failure itself.
    ASSERT_TRUE(Platform::SceneManager::Instance().LoadSceneNow(scene, &error)) << error;
    Frame();
}

// The order matters: input begins its new frame, then `feed` adds events, and only then does the
// scene step, so it sees them in the same frame.
void ColoringEngineTest::Frame(float dt, const std::function<void()>& feed) {
    Platform::Input::BeginFrame();
    if (feed) feed();
    Platform::SceneManager::Instance().StartNew();
    FernTest::StepSceneFrame(dt);
}

void ColoringEngineTest::Run(float seconds) {
    // Half a frame is taken off so that rounding in the summed time cannot add an extra one: 0.5 s
    // gives 30 frames. Zero or negative time runs none.
    for (float t = 0; t < seconds - kDt / 2; t += kDt) Frame();
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ColoringEngineTest::DataFile(const std::string& name) const {
    std::ifstream in(m_dir / "data" / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace ColoringTests
