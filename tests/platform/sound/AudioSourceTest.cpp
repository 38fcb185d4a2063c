/*
 * These tests pin down how an AudioSource behaves against a real SDL_mixer on the dummy driver.
 * Two clocks matter: the source's own playing state and time advance only through SceneManager
 * updates, which the tests step by hand, while the mixer channel plays on its own thread. Most
 * tests therefore check IsPlaying and Time for the app's view and Mix_Playing or Mix_Volume for
 * the mixer's. The device must be open before a clip gets mixer data, and one test closes and
 * reopens it to cover the silent case. The last test reaches the source through its registered
 * type info instead.
 */
#include "platform/sound/AudioSource.h"

#include "platform/scene/FieldTable.h"
#include "support/LogCapture.h"
#include "SoundTestSupport.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/sound/SoundComponents.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace Platform;

namespace {

class AudioSourceTest : public FernTest::SoundTest {
protected:
    void SetUp() override {
        FernTest::SoundTest::SetUp();
        // Loaded after the base SetUp because a clip gets its mixer chunk only while a device is
        // open.
        m_clip = AudioClip::LoadFile(FernTest::ChimeOggPath());  // 0.5 s
        ASSERT_NE(m_clip, nullptr);
    }
    AudioSource* MakeSource(const char* name = "Player") {
        SceneObject* object = SceneObject::Create(name);
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(m_clip);
        return source;
    }
    // Runs frames of the scene's update pass.
    static void Frames(int count, float dt = 0.1f) {
        // Frame time is simulated and does not wait for the wall clock: five default steps of 0.1
        // s cover the 0.5 s clip at once.
        for (int i = 0; i < count; ++i) SceneManager::Instance().Update(dt);
    }
    std::shared_ptr<AudioClip> m_clip;
};

}  // namespace

TEST_F(AudioSourceTest, VolumeIsClampedOnEverySetAndReachesTheMixer) {
    AudioSource* source = MakeSource();
    // Infinities and NaN belong in the table because NaN fails every comparison, so a plain
    // min/max clamp could let it through; here it has to become 0.
    const float inf = std::numeric_limits<float>::infinity();
    struct {
        float set, expected;
    } cases[] = {{0.5f, 0.5f}, {1.2f, 1.0f}, {-0.3f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f},
                 {inf, 1.0f},  {-inf, 0.0f}, {std::nanf(""), 0.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        source->SetVolume(c.set);
        EXPECT_EQ(source->Volume(), c.expected) << c.set;
        // Passing -1 reads the channel volume without changing it. The expected value is scaled to
        // MIX_MAX_VOLUME (128) and rounded, so 0.25 gives 32.
        EXPECT_EQ(Mix_Volume(source->Channel(), -1), std::lround(c.expected * MIX_MAX_VOLUME)) << c.set;
    }
    // A fade that overshoots lands exactly on 1.
    source->SetVolume(0.0f);
    // The steps go 0.3, 0.6, 0.9, then 1.2 clamped to 1.0; the remaining three stay there.
    for (int i = 0; i < 7; ++i) source->SetVolume(source->Volume() + 0.3f);
    EXPECT_EQ(source->Volume(), 1.0f);
}

TEST_F(AudioSourceTest, PlayingLastsForTheClipLengthInFrameTimeAndNeverByItself) {
    AudioSource* source = MakeSource();
    EXPECT_FALSE(source->IsPlaying());  // assigned, not started
    Frames(3);
    EXPECT_FALSE(source->IsPlaying());  // no play on start or activation

    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Mix_Playing(source->Channel()), 1);
    Frames(4);  // 0.4 s of the 0.5 s clip
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.4f, 1e-4f);
    // The total is now 0.6 s, past the 0.5 s length.
    Frames(2);
    EXPECT_FALSE(source->IsPlaying());  // over, and it does not loop
    Frames(10);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();  // from the start again
    Frames(3);
    // Play during playback restarts. Without that, the 0.3 s already played plus the next four
    // frames would make 0.7 s, and the source would have ended before the IsPlaying check below.
    source->Play();
    EXPECT_EQ(source->Time(), 0.0f);
    Frames(4);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Mix_Playing(source->Channel()), 0);
}

TEST_F(AudioSourceTest, DeactivatingOrDisablingStopsAndReactivatingDoesNotResume) {
    FernTest::LogCapture log;
    AudioSource* source = MakeSource();
    SceneObject* parent = SceneObject::Create("Pool");
    source->GetSceneObject().SetParent(parent, false);

    source->Play();
    parent->SetActive(false);  // an ancestor going inactive counts too
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Mix_Playing(source->Channel()), 0);
    source->Play();  // refused while inactive
    EXPECT_FALSE(source->IsPlaying());
    // Exactly one warning: the successful Play before the deactivation logs none.
    EXPECT_EQ(log.CountContaining("sound not played", LogLevel::Warning), 1);
    parent->SetActive(true);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    // Disabling only the component must act like deactivating its object, and enabling it again
    // must not resume the sound either.
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ChangingOrClearingTheClipStopsItAndAClearedSourcePlaysNothing) {
    AudioSource* source = MakeSource();
    source->Play();
    source->SetClip(m_clip);  // the same clip: keeps playing
    EXPECT_TRUE(source->IsPlaying());
    // A second load of the same file gives a different clip object, and SetClip compares the clip
    // itself, not its path, so this counts as a change and stops playback.
    auto other = AudioClip::LoadFile(FernTest::ChimeOggPath());
    source->SetClip(other);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->SetClip(nullptr);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, EverySourceHasItsOwnChannelSoManyMixAndChannelsAreReused) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 12; ++i) sources.push_back(MakeSource(("Player" + std::to_string(i)).c_str()));
    std::set<int> channels;
    for (AudioSource* s : sources) channels.insert(s->Channel());
    // The set drops duplicates, so equal sizes prove that no two sources share a channel.
    EXPECT_EQ(channels.size(), sources.size());
    // With -1 the call only reports the channel count. SDL_mixer opens with 8, so twelve sources
    // need the pool to grow.
    EXPECT_GE(Mix_AllocateChannels(-1), 12);
    for (AudioSource* s : sources) s->Play();
    for (AudioSource* s : sources) EXPECT_EQ(Mix_Playing(s->Channel()), 1) << s->Channel();

    // Read before the destruction, since the source pointer must not be used afterwards.
    const int freed = sources[3]->Channel();
    sources[3]->GetSceneObject().Destroy();
    // Destroy only marks the object; the source goes away, and its channel is halted and released,
    // at the end of the frame.
    SceneManager::Instance().EndOfFrame();
    EXPECT_EQ(Mix_Playing(freed), 0);
    AudioSource* next = MakeSource("Late");
    EXPECT_EQ(next->Channel(), freed);
}

TEST_F(AudioSourceTest, WithoutADeviceSourcesStaySilentButKeepTimeAndOneLineIsLogged) {
    FernTest::LogCapture log;
    AudioSource* source = MakeSource();
    // The first source was made with the device open and loses it here, while the later one is
    // created without any. Both must behave the same from here on.
    AudioDevice::Shutdown();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(AudioDevice::Init());
    EXPECT_FALSE(AudioDevice::Init());
    EXPECT_FALSE(AudioDevice::IsOpen());
    // Two failed Init calls, yet a single warning: a repeated failure is not logged again.
    EXPECT_EQ(log.CountContaining("no audio device", LogLevel::Warning), 1);

    auto silentClip = AudioClip::LoadFile(FernTest::ChimeOggPath());
    ASSERT_NE(silentClip, nullptr);  // length from the file header
    EXPECT_NEAR(silentClip->Length(), 0.5f, 0.01f);
    EXPECT_EQ(silentClip->Chunk(), nullptr);
    AudioSource* later = MakeSource("Later");
    later->SetClip(silentClip);
    later->SetRepeatHint(true);   // changes nothing without a mixer
    for (AudioSource* s : {source, later}) {
        s->SetVolume(3.0f);
        EXPECT_EQ(s->Volume(), 1.0f);
        s->Play();
        EXPECT_TRUE(s->IsPlaying());
    }
    Frames(4);
    EXPECT_TRUE(later->IsPlaying());
    // The fifth 0.1 s frame reaches the clip length, so frame time ends the sound although no
    // mixer ever played it.
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(later->IsPlaying());
    later->Play();   // a fresh start: there is no restart in a mixer to take over
    EXPECT_EQ(later->Time(), 0.0f);
    Frames(4);
    EXPECT_TRUE(later->IsPlaying());
    Frames(1);
    EXPECT_FALSE(later->IsPlaying());

    // The fixture sets this variable without overwriting, so the bad driver name would otherwise
    // stay in force for later tests in the same process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioDevice::Init());
    later->Play();  // the clip's mixer data is loaded now that there is a device
    EXPECT_NE(silentClip->Chunk(), nullptr);
    EXPECT_EQ(Mix_Playing(later->Channel()), 1);
}

TEST_F(AudioSourceTest, IsRegisteredByNameAndReadsItsFieldsFromSceneData) {
    FernTest::LogCapture log;
    FernTest::TempAssets assets({{"sounds/chime.ogg", FernTest::ReadFileBytes(FernTest::ChimeOggPath())}});
    // Needed before the field is read, because the clip name is looked up through the resource
    // index under this root.
    ASSERT_TRUE(Resources::Init(assets.Root()));
    ComponentRegistry registry;
    RegisterSoundComponents(registry);
    const TypeInfo* info = registry.Find("AudioSource");
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->create);
    ASSERT_NE(info->FindField("clip"), nullptr);
    ASSERT_NE(info->FindField("volume"), nullptr);
    EXPECT_NE(info->FindMethod("Play"), nullptr);

    SceneObject* object = SceneObject::Create("FromFile");
    auto* source = static_cast<AudioSource*>(object->AddComponent(info->create()));
    LoadContext ctx("test.json");
    ctx.objectPath = "FromFile";
    ctx.componentType = "AudioSource";
    EXPECT_TRUE(info->FindField("clip")->read(*source, Json("chime"), ctx));
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip()->Name(), "chime");
    // The bare name in scene data is resolved below "sounds/", and both routes yield the same
    // cached clip object, not two copies.
    EXPECT_EQ(source->Clip(), AudioClip::LoadResource("sounds/chime"));
    EXPECT_EQ(info->FindField("clip")->write(*source), Json("chime"));

    // A missing clip is reported (once) and leaves the field empty; the load goes on.
    ctx.field = "clip";
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(info->FindField("clip")->read(*source, Json("absent"), ctx));
    EXPECT_EQ(source->Clip(), nullptr);
    EXPECT_EQ(log.CountContaining("sound clip \"absent\" not found", LogLevel::Error), 1);
    // An explicit null is a valid way to say "no clip", and a missing clip is only logged, so the
    // context still holds no errors after either.
    EXPECT_TRUE(info->FindField("clip")->read(*source, Json(nullptr), ctx));
    EXPECT_FALSE(ctx.HasErrors());
    // A value that is no name is an error of the file.
    EXPECT_FALSE(info->FindField("clip")->read(*source, Json(5), ctx));
    EXPECT_FALSE(info->FindField("clip")->read(*source, Json::array({"chime"}), ctx));
    // One error for the number and one for the array; the absent clip above adds none.
    EXPECT_EQ(ctx.Errors().size(), 2u);
    EXPECT_EQ(info->FindField("clip")->write(*source), Json(nullptr));
}
