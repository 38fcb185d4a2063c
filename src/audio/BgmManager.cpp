#include "audio/BgmManager.h"

#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Tamsel::Audio {

void BgmManager::Describe(Platform::TypeBuilder<BgmManager>& t) {
    t.Field("m_sourceSound", &BgmManager::m_sourceSound);
    t.Field("m_bgms", &BgmManager::m_bgms);
    t.Field("m_path", &BgmManager::m_path);
    t.Method("Stop", &BgmManager::Stop);
}

void BgmManager::InitAudioManager() {
    m_audioClips.clear();
    for (auto& clip : Platform::AudioClip::LoadAllResources(m_path)) {
        const std::string name = clip->Name();
        if (!m_audioClips.emplace(name, std::move(clip)).second)
            Platform::Log::Error("bgm : two music clips named \"" + name + "\" in \"" + m_path + "\"; the first is used");
    }
}

const std::vector<BgmLevelData>* BgmManager::Playlist() const {
    if (m_bgmIndex < 0 || m_bgmIndex >= static_cast<int>(m_bgms.size())) return nullptr;
    return &m_bgms[static_cast<std::size_t>(m_bgmIndex)].m_bgmLevels;
}

void BgmManager::OnChangeScene(int level) {
    if (level < 0 || level >= static_cast<int>(m_bgms.size()) || level == m_bgmIndex) return;
    m_isMute = false;
    m_bgmIndex = level;
    m_bgmCount = 0;
    const auto& playlist = m_bgms[static_cast<std::size_t>(level)].m_bgmLevels;
    if (!playlist.empty()) Play(playlist.front());
}

void BgmManager::Play(const BgmLevelData& bgmData) {
    auto clip = m_audioClips.find(bgmData.m_name);
    if (clip == m_audioClips.end()) {
        if (m_reportedMissing.insert(bgmData.m_name).second)
            Platform::Log::Warning("bgm : no music clip named \"" + bgmData.m_name + "\" in \"" + m_path + "\"");
        return;
    }
    CSound* sound = m_sourceSound.Get();
    if (!sound) return;
    if (sound->IsPlaying() && sound->Volume() > 0.0f) {
        // The entry waits for the fade-out; should the old track end first, the next update
        // starts it instead (see UpdateAudio).
        Platform::Handle<BgmManager> self(this);
        auto next = clip->second;
        const std::uint64_t change = ++m_change;
        m_waitingEntry = true;
        sound->StopFadeSound(kChangeFadeSpeed, [self, bgmData, next, change] {
            BgmManager* m = self.Get();
            if (!m || change != m->m_change || !m->m_waitingEntry) return;
            m->m_waitingEntry = false;
            m->Start(bgmData, next);
        });
        return;
    }
    m_waitingEntry = false;
    Start(bgmData, clip->second);
}

void BgmManager::Start(const BgmLevelData& bgmData, std::shared_ptr<Platform::AudioClip> clip) {
    CSound* sound = m_sourceSound.Get();
    if (!sound) return;
    CSound& player = *sound;
    // The player is in use from now on, so the next update serves this entry instead of taking the
    // player for idle and moving on to the next one.
    player.GetSceneObject().SetActive(true);
    // A track starts at the player's own volume: not at the silence a fade-out left behind (which
    // would keep it inaudible unless it fades in), and not under an old fade.
    player.FadeSound(AudioFadeType::NONE, 0.0f);
    player.RestoreVolume();
    player.PlaySound(std::move(clip), bgmData.m_loopCount, bgmData.m_isFadeOnStart, bgmData.m_fadeSpeed, kFadeInSpeed, {});
}

void BgmManager::UpdateAudio(float dt) {
    const auto* playlist = Playlist();
    CSound* sound = m_sourceSound.Get();
    if (!playlist || !sound) return;
    if (sound->GetSceneObject().ActiveSelf() || m_isMute) {
        sound->UpdateSound(dt);
        return;
    }
    // The track ended and freed the player: the next entry, the playlist repeating in order. A
    // scene without music has an empty playlist and nothing to move on to.
    if (playlist->empty()) return;
    sound->GetSceneObject().SetActive(true);
    if (m_waitingEntry) {
        // The old track ended during the change fade: the entry that waited for it starts now
        // (the new playlist's first), not the one after it.
        m_waitingEntry = false;
        ++m_change;   // a completion of that fade that still comes starts nothing
        Play((*playlist)[static_cast<std::size_t>(m_bgmCount) % playlist->size()]);
        return;
    }
    m_bgmCount = (m_bgmCount + 1) % static_cast<std::int32_t>(playlist->size());
    Play((*playlist)[static_cast<std::size_t>(m_bgmCount)]);
}

void BgmManager::Fade(AudioFadeType fadeType, float fadeSpeed) {
    if (CSound* sound = m_sourceSound.Get()) sound->FadeSound(fadeType, fadeSpeed);
}

void BgmManager::Stop() {
    m_isMute = true;
    m_waitingEntry = false;
    if (CSound* sound = m_sourceSound.Get()) sound->ResetSound();
}

float BgmManager::Volume() const {
    const CSound* sound = m_sourceSound.Get();
    return sound ? sound->Volume() : 0.0f;
}

void BgmManager::SetVolume(float volume) {
    if (CSound* sound = m_sourceSound.Get()) sound->SetVolume(volume);
}

}  // namespace Tamsel::Audio
