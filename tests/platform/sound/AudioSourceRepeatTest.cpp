// The repeat hint: the mixer restarts a hinted clip on its own thread, Play() soon after the
// frame-time end takes that restart over, and everything that ends a sound ends it too.
#include "platform/sound/AudioSource.h"

#include "OutputCapture.h"
#include "SoundTestSupport.h"
#include "platform/scene/SceneObject.h"
#include "platform/sound/ChannelRepeat.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

using namespace Platform;

namespace {

constexpr int kRate = 44100;          // the device's own format: the mixer copies samples as they are
constexpr int kClipFrames = 4410;     // 0.1 s
constexpr float kDt = 0.02f;

bool WaitFor(const std::function<bool()>& condition, double timeoutSeconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class AudioSourceRepeatTest : public FernTest::SoundTest {
protected:
    void SetUp() override {
        FernTest::SoundTest::SetUp();
        ASSERT_EQ(AudioDevice::OutputFrequency(), kRate);
        ASSERT_EQ(AudioDevice::OutputChannels(), 2);
        m_assets = std::make_unique<FernTest::TempAssets>(
            std::map<std::string, std::vector<std::uint8_t>>{{"level.wav", FernTest::MakeLevelWav(kRate, 2, kClipFrames, 3000)}});
        m_clip = AudioClip::LoadFile(m_assets->Root() + "/level.wav");
        ASSERT_NE(m_clip, nullptr);
        ASSERT_NE(m_clip->Chunk(), nullptr);
        m_source = SceneObject::Create("Player")->AddComponent<AudioSource>();
        m_source->SetClip(m_clip);
    }
    static void Frames(int count, float dt = kDt) {
        for (int i = 0; i < count; ++i) SceneManager::Instance().Update(dt);
    }
    int Channel() const { return m_source->Channel(); }
    // A hinted source whose clip has ended in frame time after the mixer restarted it.
    void PlayPastTheEnd() {
        m_source->SetRepeatHint(true);
        m_source->Play();
        ASSERT_TRUE(WaitFor([this] { return ChannelRepeat::Restarts(Channel()) >= 1; })) << "the mixer did not restart";
        Frames(6);   // 0.12 s of the 0.1 s clip
        ASSERT_FALSE(m_source->IsPlaying());   // the app sees the end as before
        ASSERT_EQ(Mix_Playing(Channel()), 1);  // while the mixer is in the next repetition
    }

    std::unique_ptr<FernTest::TempAssets> m_assets;
    std::shared_ptr<AudioClip> m_clip;
    AudioSource* m_source = nullptr;
};

}  // namespace

TEST_F(AudioSourceRepeatTest, PlaySoonAfterTheEndTakesOverTheRestartAndKeepsItsTime) {
    PlayPastTheEnd();
    m_source->Play();
    EXPECT_TRUE(m_source->IsPlaying());
    EXPECT_EQ(Mix_Playing(Channel()), 1);
    // Not started again from the main thread (a fresh start counts restarts from 0)...
    EXPECT_GE(ChannelRepeat::Restarts(Channel()), 1u);
    // ...and its frame time runs from the end of the previous repetition, not from this call.
    EXPECT_NEAR(m_source->Time(), 0.02f, 1e-4f);
    Frames(3);
    EXPECT_TRUE(m_source->IsPlaying());
    Frames(2);
    EXPECT_FALSE(m_source->IsPlaying());   // 0.1 s after the previous end, in frame time
}

TEST_F(AudioSourceRepeatTest, EverythingThatEndsASoundHaltsARepetitionNobodyTookOver) {
    auto other = AudioClip::LoadFile(m_assets->Root() + "/level.wav");
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> action;
    } cases[] = {
        {"Stop", [](AudioSource& s) { s.Stop(); }},
        {"hint switched off", [](AudioSource& s) { s.SetRepeatHint(false); }},
        {"another clip", [&other](AudioSource& s) { s.SetClip(other); }},
        {"clip cleared", [](AudioSource& s) { s.SetClip(nullptr); }},
        {"object deactivated", [](AudioSource& s) { s.GetSceneObject().SetActive(false); }},
        {"source disabled", [](AudioSource& s) { s.SetEnabled(false); }},
        {"no Play within the window", [](AudioSource&) { Frames(static_cast<int>(AudioSource::kRepeatAdoptWindow / kDt) + 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayPastTheEnd();
        c.action(*m_source);
        EXPECT_EQ(Mix_Playing(Channel()), 0);
        EXPECT_FALSE(m_source->IsPlaying());
        // Back to normal: the source starts from the beginning, also on the mixer.
        m_source->GetSceneObject().SetActive(true);
        m_source->SetEnabled(true);
        m_source->SetClip(m_clip);
        m_source->SetRepeatHint(false);
        m_source->Play();
        EXPECT_EQ(m_source->Time(), 0.0f);
        EXPECT_EQ(Mix_Playing(Channel()), 1);
        m_source->Stop();
    }
}

TEST_F(AudioSourceRepeatTest, DestroyingTheSourceHaltsItsRepetition) {
    PlayPastTheEnd();
    const int channel = Channel();
    m_source->GetSceneObject().Destroy();
    SceneManager::Instance().EndOfFrame();
    EXPECT_EQ(Mix_Playing(channel), 0);
}

TEST_F(AudioSourceRepeatTest, ClearingTheHintLetsTheSoundingRepetitionEndWithoutARestart) {
    FernTest::OutputCapture capture;
    m_source->SetRepeatHint(true);
    m_source->Play();
    m_source->SetRepeatHint(false);   // the last repetition
    ASSERT_TRUE(capture.WaitForSilence(4096));
    EXPECT_EQ(ChannelRepeat::Restarts(Channel()), 0u);
    EXPECT_EQ(Mix_Playing(Channel()), 0);
    const auto sound = capture.Analyse();
    EXPECT_EQ(sound.audible, std::size_t{kClipFrames} * 2);   // once, whole
    EXPECT_EQ(sound.silentInside, 0u);

    // Frame time is untouched: the source ends after the clip's length, and Stop() after that
    // leaves the mixer alone, as without the hint.
    Frames(6);
    EXPECT_FALSE(m_source->IsPlaying());
}

TEST_F(AudioSourceRepeatTest, WithoutTheHintTheMixerPlaysTheClipOnce) {
    m_source->Play();
    ASSERT_TRUE(WaitFor([this] { return Mix_Playing(Channel()) == 0; }));
    EXPECT_EQ(ChannelRepeat::Restarts(Channel()), 0u);
    Frames(6);
    m_source->Play();   // the app's repeat starts the clip afresh
    EXPECT_EQ(m_source->Time(), 0.0f);
    EXPECT_EQ(Mix_Playing(Channel()), 1);
}
