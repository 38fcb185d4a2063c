/*
 * Gives each test an isolated asset folder and a clean platform state. SetUp points scene file
 * lookup at a temp directory, the write helpers fill it, LoadNow opens a scene from it and Frame
 * moves that scene on. The scene manager, scheduler, caches and locator are process-wide, so
 * TearDown resets them to keep one test from leaking into the next.
 */
#include "TweenTestSupport.h"

#include "support/SceneFrame.h"
#include "platform/media/Resources.h"
#include "platform/media/Texture2D.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/TemplateCache.h"
#include "platform/ui/UiComponents.h"
#include "tween/TweenComponents.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace TweenTests {

void TweenSceneTest::SetUp() {
    Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
    m_temp.emplace("fern_tween");
    m_dir = m_temp->Path();
    std::filesystem::create_directories(m_dir);
    Platform::SceneManager::Instance().Reset();
    // The locator stays installed beyond this call, so it captures its own copy of the path
    // instead of a reference to the fixture.
    const std::filesystem::path dir = m_dir;
    Platform::SceneFile::SetLocator([dir](std::string_view resource) {
        const std::filesystem::path file = dir / (std::string(resource) + ".json");
        // "scenes/Prompt" becomes <dir>/scenes/Prompt.json; a missing file is reported as an empty
        // string.
        return std::filesystem::exists(file) ? file.string() : std::string();
    });
    Platform::TemplateCache::Clear();
    auto& registry = Platform::ComponentRegistry::Instance();
    Platform::RegisterUiComponents(registry);
    Tamsel::Tween::RegisterTweenComponents(registry);
    Platform::ElementRect::SetScreenSize({1080, 1920});
    m_log.Clear();
}

void TweenSceneTest::TearDown() {
    Platform::SceneManager::Instance().Reset();
    Platform::RoutineScheduler::Instance().StopEverything();
    Platform::SceneFile::SetLocator(nullptr);
    Platform::TemplateCache::Clear();
    Platform::Resources::ClearCache();
    // The folder goes last, after everything that could still read from it has been reset.
    m_temp.reset();
}

void TweenSceneTest::WriteAsset(const std::string& resource, const std::string& text) {
    const std::filesystem::path file = m_dir / (resource + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    // Lets a test rewrite a template under the same name without getting the earlier one back.
    Platform::TemplateCache::Clear();
}

void TweenSceneTest::WritePictures(const std::vector<std::pair<std::string, std::pair<int, int>>>& pictures) {
    nlohmann::json files = nlohmann::json::object();
    std::filesystem::create_directories(m_dir / "pictures");
    for (const auto& [name, size] : pictures) {
        Platform::Texture2D texture(size.first, size.second);
        for (int y = 0; y < size.second; ++y)
            for (int x = 0; x < size.first; ++x) texture.SetPixel(x, y, Platform::Color(0.2f, 0.6f, 0.9f, 1.0f));
        const std::vector<std::uint8_t> png = texture.EncodeToPNG();
        std::ofstream(m_dir / "pictures" / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        files["pictures/" + name] = "pictures/" + name + ".png";
    }
    std::ofstream(m_dir / "index.json") << nlohmann::json{{"format", 1}, {"files", files}}.dump();
    Platform::Resources::ClearCache();
    // Init comes after the index is on disk. A failed ASSERT leaves only this helper, so the
    // calling test still runs on.
    ASSERT_TRUE(Platform::Resources::Init(m_dir.string()));
}

void TweenSceneTest::LoadNow(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(Scenes().LoadSceneNow(scene, &error)) << error;
}

void TweenSceneTest::Frame(float dt) {
    FernTest::StepSceneFrame(dt);
}

}  // namespace TweenTests
