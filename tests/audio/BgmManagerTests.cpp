// Scene music: playlists by build index, track changes with a fade, repetition in order, muting,
// and scenes without music.
#include "AudioTestSupport.h"

#include "platform/sound/AudioSource.h"

namespace AudioTest {
namespace {

using Tamsel::Audio::AudioFadeType;
using Tamsel::Audio::CSound;

// Playlists (see Build): scene 0 plays "song_a" once then "song_b" once, repeating; scene 1 plays
// "song_b" for ever, fading in on every start; scene 2 has no music; scene 3 plays "long_song" for
// ever at the player's volume.
class BgmManagerTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        Build(2, true);
    }
    CSound& Player() { return *m_bgm->SourceSound(); }
    // The clip names the player starts over `frames` frames, in order.
    std::vector<std::string> StartedTracks(int frames) {
        std::vector<std::string> names;
        const Platform::AudioSource& source = Player().Source();
        bool was = source.IsPlaying();
        float last = source.Time();
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (source.IsPlaying() && (!was || source.Time() < last)) names.push_back(Player().GetAudioName());
            was = source.IsPlaying();
            last = source.Time();
        }
        return names;
    }
};

TEST_F(BgmManagerTest, NothingPlaysBeforeTheFirstScene) {
    EXPECT_EQ(m_bgm->BgmIndex(), -1);
    Frames(10);
    EXPECT_FALSE(Player().IsPlaying());
}

TEST_F(BgmManagerTest, ASceneIndexPlaysItsPlaylistInOrderAndRepeatsIt) {
    m_system->OnChangeScene(0);
    EXPECT_EQ(m_bgm->BgmIndex(), 0);
    // 0.3 s + 0.4 s per round; 2.2 s is a little over three rounds.
    const auto started = StartedTracks(110);
    ASSERT_GE(started.size(), 6u);
    for (std::size_t i = 0; i < started.size(); ++i) EXPECT_EQ(started[i], i % 2 == 0 ? "song_a" : "song_b") << i;
}

TEST_F(BgmManagerTest, TheSameIndexKeepsTheTrackRunning) {
    m_system->OnChangeScene(1);
    Frames(5);
    ASSERT_TRUE(Player().IsPlaying());
    const float time = Player().Source().Time();
    m_system->OnChangeScene(1);
    Frame();
    EXPECT_GT(Player().Source().Time(), time);
    EXPECT_EQ(Player().GetAudioName(), "song_b");
}

TEST_F(BgmManagerTest, AnotherIndexFadesTheTrackOutThenStartsItsFirstEntryAtFullVolume) {
    m_system->OnChangeScene(3);
    Frames(5);
    ASSERT_FLOAT_EQ(Player().Volume(), 1.0f);
    m_system->OnChangeScene(0);
    EXPECT_EQ(Player().FadeState(), AudioFadeType::OUT);
    Frames(25);   // half a second at 1 unit per second: halfway down, still the old track
    EXPECT_NEAR(Player().Volume(), 0.5f, 1e-3f);
    EXPECT_EQ(Player().GetAudioName(), "long_song");
    const auto started = StartedTracks(30);
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.front(), "song_a");
    // song_a does not fade in: it plays at the player's volume, not at the silence of the fade.
    EXPECT_FLOAT_EQ(Player().Volume(), 1.0f);
}

// The old track ends while the change fade runs: the new playlist still starts at its first entry.
TEST_F(BgmManagerTest, ATrackEndingDuringTheChangeFadeStillLeadsToTheFirstEntry) {
    using Tamsel::Audio::BgmLevelData;
    using Tamsel::Audio::BgmLevelsData;
    m_bgm->SetBgms({BgmLevelsData{{BgmLevelData("song_a", 1, false, 0.0f)}},
                    BgmLevelsData{{BgmLevelData("long_song", 1, false, 0.0f), BgmLevelData("song_b", 1, false, 0.0f)}}});
    m_system->OnChangeScene(0);
    Frames(10);   // 0.2 s of the 0.3 s song_a
    m_system->OnChangeScene(1);
    EXPECT_EQ(Player().FadeState(), AudioFadeType::OUT);
    const auto started = StartedTracks(60);
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.front(), "long_song");
    EXPECT_EQ(started.size(), 1u) << "long_song plays once, started once";
    EXPECT_FLOAT_EQ(Player().Volume(), 1.0f);
}

// The player is a weak reference: once its object is destroyed the manager reads none and stays quiet.
TEST_F(BgmManagerTest, ADestroyedPlayerReadsAsNoneAndNothingBreaks) {
    m_system->OnChangeScene(0);
    Frames(3);
    ASSERT_NE(m_bgm->SourceSound(), nullptr);
    m_bgm->SourceSound()->GetSceneObject().Destroy();
    Frame();
    EXPECT_EQ(m_bgm->SourceSound(), nullptr);
    EXPECT_EQ(m_bgm->Volume(), 0.0f);
    m_system->OnChangeScene(3);
    m_bgm->SetVolume(0.5f);
    m_bgm->Stop();
    Frames(3);
}

TEST_F(BgmManagerTest, AFadingInTrackStartsSilentOnEveryRepetition) {
    m_system->OnChangeScene(1);
    Frame();
    EXPECT_LT(Player().Volume(), 0.05f);
    Frames(10);   // 0.2 s at 1 unit per second
    EXPECT_NEAR(Player().Volume(), 0.2f, 0.03f);
    Frames(11);   // past the 0.4 s clip: it started again, from silence
    EXPECT_LT(Player().Volume(), 0.05f);
    EXPECT_TRUE(Player().IsPlaying());
}

TEST_F(BgmManagerTest, StopMutesUntilASceneWithAnotherIndex) {
    m_system->OnChangeScene(0);
    Frames(3);
    m_bgm->Stop();
    EXPECT_TRUE(m_bgm->IsMute());
    EXPECT_TRUE(StartedTracks(60).empty());
    m_system->OnChangeScene(0);   // same index: still muted
    EXPECT_TRUE(StartedTracks(20).empty());
    m_system->OnChangeScene(1);
    EXPECT_FALSE(m_bgm->IsMute());
    // The first entry of the new playlist, not the one after it.
    const auto started = StartedTracks(10);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], "song_b");
}

TEST_F(BgmManagerTest, ASceneWithoutMusicAndAnIndexBeyondThePlaylistsAreQuiet) {
    m_system->OnChangeScene(7);   // no playlist for it: ignored
    EXPECT_EQ(m_bgm->BgmIndex(), -1);
    m_system->OnChangeScene(0);
    Frames(3);
    m_system->OnChangeScene(2);   // an empty playlist: the running track plays out, nothing follows
    Frames(100);
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_EQ(m_bgm->BgmIndex(), 2);
}

TEST_F(BgmManagerTest, VolumeIsThePlayers) {
    m_bgm->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(m_bgm->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(Player().MaxVolume(), 0.4f);
}

TEST_F(BgmManagerTest, AMissingTrackIsLoggedOnceAndSkipped) {
    LogCapture log;
    m_bgm->SetBgms({Tamsel::Audio::BgmLevelsData{{Tamsel::Audio::BgmLevelData("gone", 1, false, 0.0f),
                                                   Tamsel::Audio::BgmLevelData("song_a", 1, false, 0.0f)}}});
    m_system->OnChangeScene(0);
    const auto started = StartedTracks(40);
    EXPECT_EQ(log.Count("\"gone\""), 1);
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started[0], "song_a");
}

}  // namespace
}  // namespace AudioTest
