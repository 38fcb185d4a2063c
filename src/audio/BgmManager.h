#pragma once
// A music player that follows scenes: one playlist per scene build index, played in order and
// repeated. A scene change to another index (with a playlist) starts that playlist from its first
// entry, fading the running track out first; the same index keeps its music running.
#include "audio/AudioFadeType.h"
#include "audio/BgmLevelsData.h"
#include "audio/CSound.h"
#include "audio/IAudioManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "platform/sound/AudioClip.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Tamsel::Audio {

class BgmManager : public Platform::Component, public IAudioManager {
    FERN_COMPONENT(BgmManager)
public:
    // Speed of the fade-out before a track change, volume units per second.
    static constexpr float kChangeFadeSpeed = 1.0f;
    // Fade-in speed of a track that fades in on start.
    static constexpr float kFadeInSpeed = 1.0f;

    void InitAudioManager() override;
    void OnChangeScene(int level) override;
    void UpdateAudio(float dt) override;
    float Volume() const override;
    void SetVolume(float volume) override;

    void Play(const BgmLevelData& bgmData);
    void Fade(AudioFadeType fadeType, float fadeSpeed);
    // Silences the music until a scene change to another index.
    void Stop();

    int BgmIndex() const { return m_bgmIndex; }
    int BgmCount() const { return m_bgmCount; }
    bool IsMute() const { return m_isMute; }
    // The player; null when none is set or it has been destroyed.
    CSound* SourceSound() const { return m_sourceSound.Get(); }
    void SetSourceSound(CSound* sound) { m_sourceSound = sound; }
    void SetBgms(std::vector<BgmLevelsData> bgms) { m_bgms = std::move(bgms); }
    void SetPath(std::string path) { m_path = std::move(path); }

private:
    // Starts an entry on the player (which becomes in use) at its own volume.
    void Start(const BgmLevelData& bgmData, std::shared_ptr<Platform::AudioClip> clip);
    const std::vector<BgmLevelData>* Playlist() const;

    Platform::Handle<CSound> m_sourceSound;   // set in the scene
    std::vector<BgmLevelsData> m_bgms;   // by scene build index, set in the scene
    std::string m_path;                  // resource folder, set in the scene
    std::map<std::string, std::shared_ptr<Platform::AudioClip>> m_audioClips;
    std::int32_t m_bgmIndex = -1;
    std::int32_t m_bgmCount = 0;
    bool m_isMute = false;
    bool m_waitingEntry = false;     // an entry waits for the change fade-out to end
    std::uint64_t m_change = 0;      // number of the latest fade-out an entry waited for
    std::set<std::string> m_reportedMissing;
};

}  // namespace Tamsel::Audio
