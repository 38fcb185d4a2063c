// Repetitions without a gap: a player hints its source while another repetition will follow, so
// the mixer goes straight on from the end of the clip into its start. Checked on what the mixer
// actually sends to the dummy device, with frames that keep wall-clock time like the app's.
#include "AudioTestSupport.h"

#include "platform/sound/AudioSource.h"
#include "platform/sound/OutputCapture.h"
#include "platform/sound/SoundTestSupport.h"

#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace AudioTest {
namespace {

using Tamsel::Audio::AudioFadeType;
using Tamsel::Audio::CSound;

constexpr int kLoopFrames = 6615;   // 0.15 s at the device's 44100 Hz (stereo, 16-bit, as the device)

class CSoundRepeatTest : public AudioFixture {
protected:
    void SetUp() override {
        // These tests listen to the mixer, so they need a device: SDL's dummy one, unless the
        // caller chose a driver.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        AudioFixture::SetUp();
        ASSERT_TRUE(Platform::AudioDevice::IsOpen());
        ASSERT_EQ(Platform::AudioDevice::OutputFrequency(), 44100);
        ASSERT_EQ(Platform::AudioDevice::OutputChannels(), 2);
        const std::string path = (m_dir / "loop.wav").string();
        FernTest::WriteFileBytes(path, FernTest::MakeLevelWav(44100, 2, kLoopFrames, 3000));
        m_loop = Platform::AudioClip::LoadFile(path);
        ASSERT_NE(m_loop, nullptr);
        Build(2, false);
    }
    // A free player of the pool, given the loop clip.
    CSound& Start(int loopCount, bool fadeIn = false, float delay = 0.0f) {
        CSound* player = m_sfx->GetAvailableSound();
        EXPECT_NE(player, nullptr);
        player->PlaySound(m_loop, loopCount, fadeIn, delay, 0.5f);
        return *player;
    }
    static bool Free(const CSound& player) { return !player.GetSceneObject().ActiveSelf(); }
    // Mix_Playing reads the channel without the audio lock, so it may catch the instant between
    // the end of a repetition and its restart on the audio thread; a stopped channel stays
    // stopped when looked at again a moment later.
    static bool MixerStopped(int channel) {
        if (Mix_Playing(channel) != 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Mix_Playing(channel) == 0;
    }

    std::shared_ptr<Platform::AudioClip> m_loop;
};

TEST_F(CSoundRepeatTest, RepetitionsFollowEachOtherWithoutAGapAndTheLastOneEnds) {
    FernTest::OutputCapture capture;
    CSound& player = Start(3);
    const int channel = player.Source().Channel();
    int framesBetweenRepetitions = 0, mixerIdle = 0;
    ASSERT_TRUE(FernTest::RunRealTimeFrames(
        [&](float dt) {
            Frame(dt);
            // While another repetition is to come, the channel never stops.
            if (!Free(player) && player.LoopCount() > 0) {
                ++framesBetweenRepetitions;
                mixerIdle += MixerStopped(channel) ? 1 : 0;
            }
        },
        [&] { return Free(player); }));
    EXPECT_GT(framesBetweenRepetitions, 0);
    EXPECT_EQ(mixerIdle, 0);
    EXPECT_FALSE(player.Source().RepeatHint());

    ASSERT_TRUE(capture.WaitForSilence(8192));
    const auto sound = capture.Analyse();
    EXPECT_EQ(sound.silentInside, 0u) << "a gap between repetitions";
    // Three whole repetitions, sample for sample: nothing cut short, nothing repeated once more.
    EXPECT_EQ(sound.audible, std::size_t{3} * kLoopFrames * 2);
    EXPECT_EQ(Mix_Playing(channel), 0);
}

TEST_F(CSoundRepeatTest, EndlessRepetitionsStopAtOnceWhenThePlayerIsStoppedDuringOne) {
    FernTest::OutputCapture capture;
    CSound& player = Start(-1);
    const Platform::AudioSource& source = player.Source();
    int repetitions = 0;
    float lastTime = 0.0f;
    ASSERT_TRUE(FernTest::RunRealTimeFrames(
        [&](float dt) {
            Frame(dt);
            if (source.IsPlaying() && source.Time() < lastTime) ++repetitions;
            lastTime = source.Time();
        },
        [&] { return repetitions >= 3; }));
    // Just after the app took over the mixer's restart: the stop lands in a repetition.
    EXPECT_EQ(Mix_Playing(source.Channel()), 1);
    m_sfx->StopAudioByName("loop", false, 1.0f);
    EXPECT_TRUE(Free(player));
    EXPECT_EQ(Mix_Playing(source.Channel()), 0);

    ASSERT_TRUE(capture.WaitForSilence(8192));
    const auto sound = capture.Analyse();
    EXPECT_EQ(sound.silentInside, 0u) << "a gap between repetitions";
    // Stopped in its fourth repetition (the device may run a little behind frame time).
    EXPECT_GT(sound.audible, std::size_t{2} * kLoopFrames * 2);
    EXPECT_LT(sound.audible, std::size_t{5} * kLoopFrames * 2);
}

// The hint follows the rules of the repeat count, frame by frame (no wall clock needed).
TEST_F(CSoundRepeatTest, TheHintIsSetExactlyWhileAnotherRepetitionWillFollow) {
    struct Case {
        const char* name;
        int loopCount;
        bool fadeIn;
        bool hintWhilePlaying;
    } cases[] = {
        {"one play", 1, false, false},
        {"more to come", 3, false, true},
        {"for ever", -1, false, true},
        // Every repetition fades in from silence: a restart in the mixer would sound its
        // beginning at the old volume first.
        {"fading in on every play", -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSound& player = Start(c.loopCount, c.fadeIn);
        EXPECT_FALSE(player.Source().RepeatHint());   // prepared, not started
        Frame();
        ASSERT_TRUE(player.IsPlaying());
        EXPECT_EQ(player.Source().RepeatHint(), c.hintWhilePlaying);
        player.ResetSound();
        EXPECT_FALSE(player.Source().RepeatHint());
    }

    // The last of three plays is not followed by another.
    CSound& three = Start(3);
    const auto& source = three.Source();
    std::vector<bool> hints;
    float lastTime = 1.0f;
    for (int i = 0; i < 40 && !Free(three); ++i) {
        Frame();
        if (source.IsPlaying() && source.Time() < lastTime) hints.push_back(source.RepeatHint());
        lastTime = source.Time();
    }
    EXPECT_EQ(hints, (std::vector<bool>{true, true, false}));

    // A delay before the start is no repetition; fading out to stop ends the repeats, fading back
    // in brings them back.
    CSound& later = Start(-1, false, 0.1f);
    Frame();
    EXPECT_FALSE(later.Source().RepeatHint());
    Frames(6);
    ASSERT_TRUE(later.IsPlaying());
    EXPECT_TRUE(later.Source().RepeatHint());
    later.FadeSound(AudioFadeType::OUT, 0.5f);
    EXPECT_FALSE(later.Source().RepeatHint());
    later.FadeSound(AudioFadeType::IN, 0.5f);
    EXPECT_TRUE(later.Source().RepeatHint());
    later.StopFadeSound(0.5f, nullptr);
    EXPECT_FALSE(later.Source().RepeatHint());
}

}  // namespace
}  // namespace AudioTest
