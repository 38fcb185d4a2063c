#pragma once
// The app's engine as the menu scene starts it (persisters, audio, colouring system, level
// selection, rate prompt, all from the app's own templates), in a fresh data folder, stepped
// frame by frame with a fixed dt. Tests add scenes of their own or use the app's.
#include "audio/SfxManager.h"
#include "coloring/ColoringPersister.h"
#include "coloring/ColoringSystem.h"
#include "core/GamePersisters.h"
#include "core/TamselEngine.h"
#include "prompts/RateGameManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <functional>
#include <string>
#include <vector>

namespace ColoringTests {

class ColoringEngineTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr const char* kSystems =
        R"("GamePersisters", "AudioSystem", "ColoringSystem", "ColoringLevelSelectSystem", "RateGameSys")";

    void SetUp() override;
    void TearDown() override;

    // Writes "<own assets>/<resource>.json" (looked up before the app's assets).
    void WriteAsset(const std::string& resource, const std::string& text);
    // Loads a first scene "Boot" holding the engine with `systems`; the build list is
    // `buildList` (Boot is index 0 unless listed elsewhere).
    void Launch(const std::string& systems = kSystems, std::vector<std::string> buildList = {"Boot", "Other"});
    // Loads a scene by name now (the test's own or the app's) and runs one frame.
    void LoadNow(const std::string& scene);
    // One frame; `feed` runs after the input's new frame began, as the platform's events would.
    void Frame(float dt = kDt, const std::function<void()>& feed = {});
    void Run(float seconds);

    std::string DataFile(const std::string& name) const;
    std::filesystem::path DataDir() const { return m_dir / "data"; }

    std::filesystem::path m_dir;
    std::optional<FernTest::TempDir> m_temp;   // owns m_dir
    std::vector<std::string> m_opened;
    Tamsel::Core::TamselEngine* m_engine = nullptr;
    Fernlark::Coloring::ColoringSystem* m_system = nullptr;
    Fernlark::Coloring::ColoringPersister* m_persister = nullptr;
    Tamsel::Serialization::GamePersisters* m_persisters = nullptr;
    Tamsel::Audio::SfxManager* m_sfx = nullptr;
    RateGameSystem::RateGameManager* m_rate = nullptr;
};

}  // namespace ColoringTests
