#pragma once
// The steps every engine test takes around the scene layer: the app's built assets with the
// test's own scene files and templates looked up first, the libraries every engine scene needs,
// a clean scene manager and engine, and the boot scene loaded as the app's first scene.
// Each fixture still registers the further libraries it needs itself.
#include "core/CoreComponents.h"
#include "core/TamselEngine.h"
#include "platform/media/Resources.h"
#include "platform/os/DataFolder.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneComponents.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateCache.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioDevice.h"
#include "platform/ui/UiComponents.h"
#include "support/TempDir.h"
#include "tween/TweenComponents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace FernTest::EngineBoot {

enum class Audio { Off, On };

// A fresh temporary folder, kept in `temp` and returned, with "data" as the app's data folder and
// "assets" for the test's own scene files and templates.
inline std::filesystem::path UseTempFolders(std::optional<TempDir>& temp, const std::string& prefix) {
    temp.emplace(prefix);
    const std::filesystem::path dir = temp->Path();
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_directories(dir / "assets");
    Platform::DataFolder::SetPath((dir / "data").string());
    return dir;
}

// The app's built assets, with "<own>/<resource>.json" taking the place of an asset where the
// test wrote one; with `audio`, a fresh clip cache and the (silent) audio device too.
inline ::testing::AssertionResult UseAssets(const std::filesystem::path& own, Audio audio = Audio::Off) {
    if (!Platform::Resources::Init(FERN_BUILT_ASSET_DIR))
        return ::testing::AssertionFailure() << "cannot open the built assets in " << FERN_BUILT_ASSET_DIR;
    if (audio == Audio::On) {
        Platform::AudioClip::ClearCache();
        Platform::AudioDevice::Init();
    }
    Platform::SceneFile::SetLocator([own](std::string_view resource) {
        const std::filesystem::path file = own / (std::string(resource) + ".json");
        return std::filesystem::exists(file) ? file.string() : Platform::Resources::FilePath(resource);
    });
    Platform::TemplateCache::Clear();
    return ::testing::AssertionSuccess();
}

// The scene, UI, core and tween libraries, which every engine scene in the tests is made of.
inline Platform::ComponentRegistry& RegisterBaseLibraries() {
    auto& registry = Platform::ComponentRegistry::Instance();
    Platform::RegisterSceneComponents(registry);
    Platform::RegisterUiComponents(registry);
    Tamsel::Core::RegisterCoreComponents(registry);
    Tamsel::Tween::RegisterTweenComponents(registry);
    return registry;
}

// No scene loaded and no engine: the state each test starts from and each launch starts over from.
inline void ResetScenes() {
    Platform::SceneManager::Instance().Reset();
    Tamsel::Core::TamselEngine::ResetInstanceForTest();
}

// Loads `scene` (the boot scene, first in `buildList`) as the app loads its first scene.
inline ::testing::AssertionResult LoadBootScene(std::vector<std::string> buildList, const std::string& scene = "Boot") {
    Platform::SceneManager::Instance().SetBuildList(std::move(buildList));
    std::string error;
    if (!Platform::SceneManager::Instance().LoadSceneNow(scene, &error))
        return ::testing::AssertionFailure() << "cannot load " << scene << ": " << error;
    return ::testing::AssertionSuccess();
}

// Back to the assets alone: no locator over the test's folder and no cached templates.
inline void ForgetAssets() {
    Platform::SceneFile::SetLocator(nullptr);
    Platform::TemplateCache::Clear();
}

}  // namespace FernTest::EngineBoot
