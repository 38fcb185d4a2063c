// The effect pool: repeat counts, unique and stop requests, a full pool, delays, fades, the two
// volumes, and names with no clip.
#include "AudioTestSupport.h"

#include "platform/sound/AudioSource.h"

#include <cmath>

namespace AudioTest {
namespace {

using Tamsel::Audio::AudioFadeType;
using Tamsel::Audio::CSound;
using Tamsel::Audio::SfxData;

// Each test gets its own pool of three players, few enough to fill with three requests. m_pool
// holds the players the manager hands out, so tests can look at them directly.
class SfxManagerTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        Build(3, false);
    }
    // The player that took the last request.
    CSound* PlayerOf(const std::string& name) {
        // Goes through the pool in order and returns the first active player with this name. When
        // two play the same clip that is the earlier one in the pool; nullptr means no busy player
        // has the name.
        for (CSound* p : m_pool)
            if (p->GetSceneObject().ActiveSelf() && p->GetAudioName() == name) return p;
        return nullptr;
    }
};

TEST_F(SfxManagerTest, InitLoadsTheFolderAndFreesThePool) {
    for (const char* name : {"beep", "tone", "long", "bg_kids_menu", "bg_kids_gameplay"}) EXPECT_TRUE(m_sfx->HasClip(name)) << name;
    EXPECT_FALSE(m_sfx->HasClip("song_a"));
    EXPECT_EQ(BusyPlayers(), 0);
}

// The count in SfxData is of extra repetitions, so 0 gives one play and 4 gives five. Five plays
// of the 0.1 s clip need about 0.5 s, well inside the 60 frames (1.2 s) counted, so the player is
// free again before the next case.
TEST_F(SfxManagerTest, RepeatCountsPlayTheClipThatManyTimes) {
    struct Case {
        int loopCount;   // SfxData: extra repetitions
        int plays;
    };
    for (const Case c : {Case{0, 1}, Case{2, 3}, Case{4, 5}}) {
        SfxData d("beep");
        d.m_loopCount = c.loopCount;
        m_sfx->PlaySound(d);
        CSound* player = PlayerOf("beep");
        ASSERT_NE(player, nullptr);
        EXPECT_FALSE(player->IsPlaying());   // prepared; starts with the next update
        EXPECT_EQ(CountStarts(*player, 60), c.plays) << "loop count " << c.loopCount;
        EXPECT_EQ(BusyPlayers(), 0) << "the player went back to the pool";
    }
}

TEST_F(SfxManagerTest, NegativeCountRepeatsUntilStopped) {
    SfxData d("beep");
    d.m_loopCount = -1;
    m_sfx->PlaySound(d);
    CSound* player = PlayerOf("beep");
    ASSERT_NE(player, nullptr);
    // With nothing lost at the restarts 2 s would hold 20 plays; the bound of 15 leaves room for
    // about a frame lost at each.
    EXPECT_GE(CountStarts(*player, 100), 15);   // 2 s of a 0.1 s clip
    EXPECT_TRUE(m_sfx->IsSoundPlaying("beep"));
    m_sfx->StopAudioByName("beep", false, 1.0f);
    EXPECT_FALSE(m_sfx->IsSoundPlaying("beep"));
    EXPECT_EQ(BusyPlayers(), 0);
    EXPECT_EQ(CountStarts(*player, 20), 0);
}

// Passed directly, the count is the total number of plays, unlike the one in SfxData, so 0 means
// none. The request still takes a player, and the first update ends it and runs the callback.
TEST_F(SfxManagerTest, CountZeroEndsAtOnceWithItsStopCallback) {
    int stopped = 0;
    m_sfx->PlaySound("tone", 0, 0.0f, false, [&] { ++stopped; });
    EXPECT_EQ(BusyPlayers(), 1);
    Frame();
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(BusyPlayers(), 0);
    EXPECT_FALSE(m_sfx->IsSoundPlaying("tone"));
}

TEST_F(SfxManagerTest, StopCallbackRunsOnceWhenTheLastRepetitionEnds) {
    int stopped = 0;
    m_sfx->PlaySound("beep", 2, 0.0f, false, [&] { ++stopped; });
    // Two plays need at least 0.2 s, so after 0.1 s the callback must not have run, even if the
    // first repetition has just ended. The 40 frames that follow run far past the end and would
    // reveal a second call.
    Frames(5);
    EXPECT_EQ(stopped, 0);
    Frames(40);
    EXPECT_EQ(stopped, 1);
}

TEST_F(SfxManagerTest, UniqueRequestIsIgnoredWhileTheClipPlaysAndPlaysAfterwards) {
    SfxData d("tone");
    d.m_shouldUnique = true;
    m_sfx->PlaySound(d);
    Frame();
    ASSERT_TRUE(m_sfx->IsSoundPlaying("tone"));
    m_sfx->PlaySound(d);
    EXPECT_EQ(BusyPlayers(), 1);
    Frames(30);   // 0.6 s: the 0.25 s clip has ended
    EXPECT_EQ(BusyPlayers(), 0);
    m_sfx->PlaySound(d);
    Frame();
    EXPECT_TRUE(m_sfx->IsSoundPlaying("tone"));
}

TEST_F(SfxManagerTest, StopEntryStopsEveryPlayerOfTheClipAndPlaysNothing) {
    // Endless requests, so these two players can only become free through the stop entry. The tone
    // in the third shows that the stop goes by name.
    m_sfx->PlaySound("long", -1, 0.0f, false);
    m_sfx->PlaySound("long", -1, 0.0f, false);
    m_sfx->PlaySound("tone", 1, 0.0f, false);
    Frame();
    ASSERT_EQ(BusyPlayers(), 3);
    SfxData stop("long");
    stop.m_shouldStop = true;
    m_sfx->PlaySound(stop);
    // No frame has run since the stop entry: both players are freed within the call, and one taken
    // for the entry itself would make this 2.
    EXPECT_EQ(BusyPlayers(), 1);
    EXPECT_FALSE(m_sfx->IsSoundPlaying("long"));
    EXPECT_TRUE(m_sfx->IsSoundPlaying("tone"));
}

TEST_F(SfxManagerTest, FullPoolDropsTheRequestWithoutItsCallbackAndPlayersAreReused) {
    std::vector<CSound*> used;
    for (int i = 0; i < 3; ++i) {
        m_sfx->PlaySound("tone", 1, 0.0f, false);
        used.push_back(PlayerOf("tone"));
    }
    ASSERT_EQ(BusyPlayers(), 3);
    bool called = false;
    LogCapture log;
    m_sfx->PlaySound("beep", 1, 0.0f, false, [&] { called = true; });
    m_sfx->PlaySound("beep", 1, 0.0f, false, [&] { called = true; });
    EXPECT_EQ(log.Count("busy"), 1);   // reported once, not per request
    EXPECT_EQ(m_sfx->GetAvailableSound(), nullptr);
    // These 0.8 s outlast the 0.25 s tones and leave time for a beep kept in a queue to start, end
    // and run its callback.
    Frames(40);
    EXPECT_FALSE(called);
    EXPECT_EQ(BusyPlayers(), 0);
    // The same players serve the next requests, first free one first.
    m_sfx->PlaySound("beep", 1, 0.0f, false);
    EXPECT_EQ(PlayerOf("beep"), m_pool[0]);
}

TEST_F(SfxManagerTest, DelayHoldsTheStartBack) {
    m_sfx->PlaySound("beep", 1, 0.1f, false);
    CSound* player = PlayerOf("beep");
    ASSERT_NE(player, nullptr);
    // The fifth frame would land on 0.1 s itself, where rounding could decide either way, so the
    // checks stand at 0.08 s and 0.12 s.
    Frames(4);   // 0.08 s
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(player->IsWaiting());
    Frames(2);   // past 0.1 s
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(player->IsWaiting());
}

// At 0.02 s a frame the volume drops by 0.04 each time: 0.52 is left after 12 frames and nothing
// after 25.
TEST_F(SfxManagerTest, FadeOutAtTwoUnitsPerSecondTakesHalfASecondThenFreesThePlayer) {
    m_sfx->PlaySound("long", -1, 0.0f, false);
    CSound* player = PlayerOf("long");
    Frame();
    ASSERT_FLOAT_EQ(player->Volume(), 1.0f);
    m_sfx->StopAudioByName("long", true, 2.0f);
    Frames(12);   // 0.24 s
    EXPECT_NEAR(player->Volume(), 1.0f - 2.0f * 0.24f, 1e-4f);
    EXPECT_TRUE(player->GetSceneObject().ActiveSelf());
    Frames(13);   // 0.5 s: silent
    EXPECT_LT(player->Volume(), 1e-5f);
    // The fade's end (the first update that finds silence) frees it.
    for (int i = 0; i < 2 && player->GetSceneObject().ActiveSelf(); ++i) Frame();
    EXPECT_FALSE(player->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(m_sfx->IsSoundPlaying("long"));
    EXPECT_FLOAT_EQ(player->Volume(), 1.0f);   // its own volume again, for the next sound
}

TEST_F(SfxManagerTest, FadeInStartsSilentAndRisesHalfAUnitPerSecondToThePlayersVolume) {
    m_sfx->SetVolume(0.8f);
    m_sfx->PlaySound("long", 1, 0.0f, true);
    CSound* player = PlayerOf("long");
    EXPECT_FLOAT_EQ(player->Volume(), 0.0f);
    EXPECT_EQ(player->FadeState(), AudioFadeType::IN);
    Frames(50);   // 1 s
    // The rise is 0.01 a frame, so 50 frames reach 0.5; the tolerance covers a start one frame
    // off.
    EXPECT_NEAR(player->Volume(), 0.5f, 0.011f);
    Frames(40);   // beyond 1.6 s: at the player's volume and no higher
    EXPECT_FLOAT_EQ(player->Volume(), 0.8f);
    EXPECT_EQ(player->FadeState(), AudioFadeType::NONE);
}

TEST_F(SfxManagerTest, EveryRepetitionFadesInAgain) {
    m_sfx->PlaySound("tone", 2, 0.0f, true);
    CSound* player = PlayerOf("tone");
    float lowest = 1.0f;
    // Gets past the first start, whose silence would meet the limit at the end by itself.
    Frames(3);
    for (int i = 0; i < 15 && player->GetSceneObject().ActiveSelf(); ++i) {
        Frame();
        // Looks only at the beginning of a repetition. A fade that merely ran on from the first
        // play would stand near 0.5 x 0.25 = 0.125 here, above the limit of 0.05.
        if (player->Source().Time() < kDt * 1.5f && player->IsPlaying()) lowest = std::min(lowest, player->Volume());
    }
    EXPECT_LT(lowest, 0.05f);   // the second start was silent again
}

TEST_F(SfxManagerTest, VolumesApplyByKindAndMusicKeepsItsOwn) {
    m_sfx->SetBGMName("bg_kids_menu", "bg_kids_gameplay");
    m_sfx->PlaySound("bg_kids_gameplay", -1, 0.0f, false);
    m_sfx->PlaySound("beep", -1, 0.0f, false);
    Frame();
    CSound* music = PlayerOf("bg_kids_gameplay");
    CSound* effect = PlayerOf("beep");
    m_sfx->SetVolume(0.0f);
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(effect->Volume(), 0.0f);
    m_sfx->SetBGMVolume(0.3f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(effect->Volume(), 0.0f);
    // A free player took the effect volume; started with music it gets the music volume.
    m_sfx->StopAllAudio();
    // The two kinds get different volumes while the pool is free, so a player keeping the level of
    // its last use fails a check below.
    m_sfx->SetBGMVolume(0.0f);
    m_sfx->SetVolume(0.6f);
    m_sfx->PlaySound("bg_kids_menu", -1, 0.0f, false);
    m_sfx->PlaySound("tone", 1, 0.0f, false);
    Frame();
    EXPECT_FLOAT_EQ(PlayerOf("bg_kids_menu")->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(PlayerOf("tone")->Volume(), 0.6f);
}

TEST_F(SfxManagerTest, ANameWithNoClipIsLoggedOnceAndNothingPlays) {
    LogCapture log;
    bool called = false;
    m_sfx->PlaySound("nosuchsound", 1, 0.0f, false, [&] { called = true; });
    m_sfx->PlaySound(SfxData("nosuchsound"));
    m_sfx->PlaySound(SfxData(""));
    Frames(5);
    EXPECT_EQ(log.Count("nosuchsound"), 1);
    EXPECT_EQ(BusyPlayers(), 0);
    EXPECT_FALSE(called);
    // And the manager goes on.
    m_sfx->PlaySound("beep", 1, 0.0f, false);
    Frame();
    EXPECT_TRUE(m_sfx->IsSoundPlaying("beep"));
}

TEST_F(SfxManagerTest, ListOfRequestsRunsInOrder) {
    SfxData a("beep"), b("tone"), stop("beep");
    stop.m_shouldStop = true;
    // The stop comes last: handled before the beep it would find nothing to stop, and the beep
    // would still be playing after the frame.
    const SfxData list[] = {a, b, stop};
    m_sfx->PlaySound(list);
    Frame();
    EXPECT_FALSE(m_sfx->IsSoundPlaying("beep"));
    EXPECT_TRUE(m_sfx->IsSoundPlaying("tone"));
}

// Adds no Build to the set-up, so the test can choose another folder and capture the log before
// Build writes to it.
class EmptyFolderTest : public AudioFixture {};

TEST_F(EmptyFolderTest, AFolderWithoutClipsLeavesEveryRequestIgnored) {
    LogCapture log;
    Build(2, false, "empty");
    EXPECT_EQ(log.Count("no sound clips"), 1);
    m_sfx->PlaySound("beep", 1, 0.0f, false);
    Frame();
    EXPECT_EQ(BusyPlayers(), 0);
}

}  // namespace
}  // namespace AudioTest
