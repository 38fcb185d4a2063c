// The audio system: managers found under it (inactive ones too), frames and scene changes passed
// on, managers by kind; and the registration of the audio components.
#include "AudioTestSupport.h"

#include "audio/AudioComponents.h"
#include "platform/scene/ComponentRegistry.h"

namespace AudioTest {
namespace {

using Tamsel::Audio::BgmManager;
using Tamsel::Audio::SfxManager;

class AudioSystemTest : public AudioFixture {};

TEST_F(AudioSystemTest, FindsItsManagersAndHandsOutTheFirstOfAKind) {
    Build(2, true);
    // The effect manager and the music manager; the two pool players are not counted.
    ASSERT_EQ(m_system->AudioManagers().size(), 2u);
    EXPECT_EQ(m_system->GetManager<SfxManager>(), m_sfx);
    EXPECT_EQ(m_system->GetManager<BgmManager>(), m_bgm);
}

TEST_F(AudioSystemTest, InitialisesInactiveManagersToo) {
    Platform::SceneObject* root = Platform::SceneObject::Create("AudioSystem");
    auto* system = root->AddComponent<Tamsel::Audio::AudioSystem>();
    Platform::SceneObject* off = Platform::SceneObject::Create("Sfx", root);
    auto* sfx = off->AddComponent<SfxManager>();
    sfx->SetPath("sounds");
    // Switched off before InitSystem, so the search for managers has to reach an inactive object.
    // The scene is put together by hand because Build leaves its objects active.
    off->SetActive(false);
    system->InitSystem();
    EXPECT_EQ(system->GetManager<SfxManager>(), sfx);
    EXPECT_TRUE(sfx->HasClip("beep"));
    // A kind with no manager under the system gives null.
    EXPECT_EQ(system->GetManager<BgmManager>(), nullptr);
}

TEST_F(AudioSystemTest, PassesFramesAndSceneChangesOn) {
    Build(2, true);
    m_sfx->PlaySound("beep", 1, 0.0f, false);
    m_system->OnChangeScene(0);
    EXPECT_EQ(m_bgm->BgmIndex(), 0);
    // A single 0.02 s frame, so the 0.1 s effect has not run out when it is checked.
    Frame();
    EXPECT_TRUE(m_sfx->IsSoundPlaying("beep"));
    EXPECT_TRUE(m_bgm->SourceSound()->IsPlaying());
}

// A plain TEST without the fixture: registration needs no resource folder, audio device or scene.
TEST(AudioComponents, RegistrationNamesEveryComponentWithItsFields) {
    auto& registry = Platform::ComponentRegistry::Instance();
    Tamsel::Audio::RegisterAudioComponents(registry);
    for (const char* name : {"AudioSystem", "SfxManager", "BgmManager", "CSound"}) {
        const Platform::TypeInfo* info = registry.Find(name);
        ASSERT_NE(info, nullptr) << name;
        // An entry alone is not enough; its create function must be set too.
        EXPECT_TRUE(static_cast<bool>(info->create)) << name;
    }
    // Find is dereferenced unchecked here, which relies on the ASSERT in the loop above having
    // ended the test if a type were absent.
    for (const char* field : {"m_sources", "m_path"}) EXPECT_NE(registry.Find("SfxManager")->FindField(field), nullptr) << field;
    for (const char* field : {"m_sourceSound", "m_bgms", "m_path"})
        EXPECT_NE(registry.Find("BgmManager")->FindField(field), nullptr) << field;
}

}  // namespace
}  // namespace AudioTest
