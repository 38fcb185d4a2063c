#pragma once
// An audio system as a scene would configure it, over clips written into a temporary resource
// folder, with the dummy audio driver and a fixed frame time: an effect pool of a few players and a
// scene music player. Frames run the platform's component updates (the sources keep their time)
// and then the audio system, as the engine does.
#include "audio/AudioSystem.h"
#include "audio/BgmManager.h"
#include "audio/CSound.h"
#include "audio/SfxManager.h"
#include "platform/os/Log.h"
#include "platform/scene/SceneObject.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <map>
#include <string>
#include <vector>

namespace AudioTest {

constexpr float kDt = 0.02f;

using FernTest::LogCapture;

class AudioFixture : public ::testing::Test {
protected:
    // Clips in "sounds": "beep" 0.1 s, "tone" 0.25 s, "long" 2 s, "bg_kids_menu" and
    // "bg_kids_gameplay" 0.5 s each; "music" holds "song_a" 0.3 s, "song_b" 0.4 s and "long_song" 2 s.
    void SetUp() override;
    void TearDown() override;

    // The system with an effect pool of `poolSize` players and, when `withBgm`, a music player.
    void Build(int poolSize, bool withBgm, const std::string& sfxFolder = "sounds");
    void Frame(float dt = kDt);
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // Players of the pool that are in use.
    int BusyPlayers() const;
    // Counts how often `player` starts its clip over `frames` frames.
    int CountStarts(Tamsel::Audio::CSound& player, int frames);

    // Adds a file to the resource folder ("scenes/A" as "scenes/A.json") and re-reads the index.
    void AddAsset(const std::string& resource, const std::string& file, const std::string& text);

    std::filesystem::path m_dir;
    std::optional<FernTest::TempDir> m_temp;   // owns m_dir
    std::map<std::string, std::string> m_index;
    Platform::SceneObject* m_systemObject = nullptr;
    Tamsel::Audio::AudioSystem* m_system = nullptr;
    Tamsel::Audio::SfxManager* m_sfx = nullptr;
    Tamsel::Audio::BgmManager* m_bgm = nullptr;
    std::vector<Tamsel::Audio::CSound*> m_pool;

private:
    void WriteIndex();
};

}  // namespace AudioTest
