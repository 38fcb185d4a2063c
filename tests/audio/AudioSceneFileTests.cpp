// The audio components configured from a scene file, as the system template does it: the pool as
// a list of player paths, the resource folder, and scene music playlists as nested records.
#include "AudioTestSupport.h"

#include "audio/AudioComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneComponents.h"
#include "platform/scene/SceneManager.h"
#include "platform/sound/SoundComponents.h"

namespace AudioTest {
namespace {

using Tamsel::Audio::AudioSystem;
using Tamsel::Audio::BgmManager;
using Tamsel::Audio::SfxManager;

// Players are named by full paths that include the root object, and the second playlist is empty.
// The unknown-field test searches this text for one exact key and value, so their spacing matters.
constexpr const char* kScene = R"({
  "format": 1,
  "objects": [
    { "name": "AudioSystem",
      "components": [ { "type": "AudioSystem" } ],
      "children": [
        { "name": "Sfx",
          "components": [ { "type": "SfxManager", "m_path": "sounds",
                            "m_sources": ["AudioSystem/Sfx/P0", "AudioSystem/Sfx/P1"] } ],
          "children": [
            { "name": "P0", "components": [ { "type": "AudioSource" }, { "type": "CSound" } ] },
            { "name": "P1", "components": [ { "type": "AudioSource" }, { "type": "CSound" } ] }
          ] },
        { "name": "Bgm",
          "components": [ { "type": "BgmManager", "m_path": "music", "m_sourceSound": "AudioSystem/Bgm/Player",
                            "m_bgms": [ { "m_bgmLevels": [ { "m_name": "song_a", "m_loopCount": -1 } ] },
                                        { "m_bgmLevels": [] } ] } ],
          "children": [ { "name": "Player", "components": [ { "type": "AudioSource" }, { "type": "CSound" } ] } ] }
      ] }
  ]
})";

class AudioSceneFileTest : public AudioFixture {
protected:
    // The scene names its components by type, so the scene, sound and audio types must be
    // registered before a test loads it.
    void SetUp() override {
        AudioFixture::SetUp();
        auto& registry = Platform::ComponentRegistry::Instance();
        Platform::RegisterSceneComponents(registry);
        Platform::RegisterSoundComponents(registry);
        Tamsel::Audio::RegisterAudioComponents(registry);
    }
};

TEST_F(AudioSceneFileTest, ASceneFileConfiguresThePoolTheFolderAndThePlaylists) {
    // The asset is added as "scenes/Audio" but loaded by the bare scene name "Audio".
    AddAsset("scenes/Audio", "scenes/Audio.json", kScene);
    std::string error;
    ASSERT_TRUE(Platform::SceneManager::Instance().LoadSceneNow("Audio", &error)) << error;
    Platform::SceneObject* root = Platform::SceneObject::Find("AudioSystem");
    ASSERT_NE(root, nullptr);
    // Build is not used here, so m_system is set by hand; Frame dereferences it without a check.
    m_system = root->GetComponent<AudioSystem>();
    ASSERT_NE(m_system, nullptr);
    m_system->InitSystem();
    SfxManager* sfx = m_system->GetManager<SfxManager>();
    BgmManager* bgm = m_system->GetManager<BgmManager>();
    ASSERT_NE(sfx, nullptr);
    ASSERT_NE(bgm, nullptr);
    ASSERT_EQ(sfx->Sources().size(), 2u);
    // Matching the second source to P1 shows that the pool keeps the order of the list. FindByPath
    // starts below root, so the root's name is left out here.
    EXPECT_EQ(&sfx->Sources()[1]->GetSceneObject(), root->FindByPath("Sfx/P1"));
    EXPECT_TRUE(sfx->HasClip("beep"));
    EXPECT_FALSE(sfx->Sources()[0]->GetSceneObject().ActiveSelf());   // the pool starts free

    sfx->PlaySound("beep", 1, 0.0f, false);
    m_system->OnChangeScene(0);
    // One frame is 0.02 s, well inside the 0.1 s of "beep" and the 0.3 s of "song_a", so both must
    // still be playing.
    Frame();
    EXPECT_TRUE(sfx->IsSoundPlaying("beep"));
    EXPECT_EQ(bgm->SourceSound()->GetAudioName(), "song_a");
    EXPECT_TRUE(bgm->SourceSound()->IsPlaying());
}

TEST_F(AudioSceneFileTest, AnUnknownFieldFailsTheLoadWithItsName) {
    std::string broken = kScene;
    // The value is part of the search text because the music manager has an "m_path" as well. If
    // the text were not found, replace would throw std::out_of_range instead of leaving the scene
    // intact.
    broken.replace(broken.find("\"m_path\": \"sounds\""), std::string("\"m_path\": \"sounds\"").size(), "\"m_paht\": \"sounds\"");
    AddAsset("scenes/Broken", "scenes/Broken.json", broken);
    std::string error;
    EXPECT_FALSE(Platform::SceneManager::Instance().LoadSceneNow("Broken", &error));
    // The message has to carry the misspelled key itself, so that whoever edits a scene can find
    // it.
    EXPECT_NE(error.find("m_paht"), std::string::npos) << error;
}

}  // namespace
}  // namespace AudioTest
