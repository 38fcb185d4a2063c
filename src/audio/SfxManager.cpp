/*
 * Turns requests by clip name into work for a pool of CSound players. InitAudioManager must come
 * first, as it loads the clips and frees the pool. A request then looks up its clip, claims an
 * inactive player by activating it, sets its volume and hands over clip, count and delay. The
 * sound itself starts in UpdateAudio, which drives the players until they reset and so become free
 * again. Pool entries are weak handles, so work on the players goes through Live(), which leaves
 * out destroyed ones.
 */
#include "audio/SfxManager.h"

#include "platform/os/Log.h"
#include "platform/scene/ExceptionBoundary.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Tamsel::Audio {

void SfxManager::Describe(Platform::TypeBuilder<SfxManager>& t) {
    t.Field("m_sources", &SfxManager::m_sources);
    t.Field("m_path", &SfxManager::m_path);
    t.Field("m_volume", &SfxManager::m_volume);
    t.Field("m_BGMVolume", &SfxManager::m_BGMVolume);
    t.Method("StopAllAudio", &SfxManager::StopAllAudio);
}

std::vector<CSound*> SfxManager::Sources() const {
    std::vector<CSound*> out;
    out.reserve(m_sources.size());
    for (const auto& h : m_sources) out.push_back(h.Get());
    return out;
}

void SfxManager::SetSources(const std::vector<CSound*>& sources) { m_sources.assign(sources.begin(), sources.end()); }

std::vector<CSound*> SfxManager::Live() const {
    std::vector<CSound*> out;
    out.reserve(m_sources.size());
    for (const auto& h : m_sources)
        if (CSound* s = h.Get()) out.push_back(s);
    return out;
}

void SfxManager::InitAudioManager() {
    m_audioClips.clear();
    // The name is read before emplace takes over the pointer, because std::move alone moves
    // nothing.
    for (auto& clip : Platform::AudioClip::LoadAllResources(m_path)) m_audioClips.emplace(clip->Name(), std::move(clip));
    if (m_audioClips.empty()) Platform::Log::Warning("sfx : no sound clips in \"" + m_path + "\"");
    for (CSound* s : Live())
        if (s) s->GetSceneObject().SetActive(false);
}

void SfxManager::OnChangeScene(int) {}

// Idle players are updated too: with a count of 0 and nothing playing, UpdateSound merely resets
// them again.
void SfxManager::UpdateAudio(float dt) {
    // One player's failing callback must not silence the others for the frame.
    for (CSound* s : Live())
        if (s)
            Platform::ExceptionBoundary::RunNamed([s] { return "CSound.UpdateSound (" + s->GetSceneObject().Path() + ")"; },
                                                  [s, dt] { s->UpdateSound(dt); });
}

bool SfxManager::IsMusicName(const std::string& name) const {
    // An unset music name (empty) names no clip: idle players, whose name is empty, are effect players.
    return !name.empty() && (name == m_menuBGM || name == m_gameBGM);
}

// Players are sorted by the clip they hold now. The new volume takes effect at once, so a running
// fade-in ends there, while a fade-out goes on down from it.
void SfxManager::SetVolume(float volume) {
    m_volume = volume;
    for (CSound* s : Live())
        if (s && !IsMusicName(s->GetAudioName())) s->SetVolume(volume);
}

void SfxManager::SetBGMVolume(float volume) {
    m_BGMVolume = volume;
    for (CSound* s : Live())
        if (s && IsMusicName(s->GetAudioName())) s->SetVolume(volume);
}

// Only stores the names; players already running keep their volume until the next volume call.
void SfxManager::SetBGMName(std::string menuBGM, std::string gameBGM) {
    m_menuBGM = std::move(menuBGM);
    m_gameBGM = std::move(gameBGM);
}

CSound* SfxManager::GetAvailableSound() {
    for (CSound* s : Live())
        if (s && !s->GetSceneObject().ActiveSelf()) {
            // Claimed right here, because the clip starts only in a later update and a second
            // request before then must not get the same player.
            s->GetSceneObject().SetActive(true);
            return s;
        }
    return nullptr;
}

void SfxManager::PlaySound(const std::string& audioClipName, std::int32_t loopCount, float delay, bool isFade,
                           CSound::Callback onStopCallback) {
    auto clip = m_audioClips.find(audioClipName);
    if (clip == m_audioClips.end()) {
        if (m_reportedMissing.insert(audioClipName).second)
            Platform::Log::Warning("sfx : no sound clip named \"" + audioClipName + "\" in \"" + m_path + "\"");
        return;
    }
    // Claimed only after the clip is found, so an unknown name never ties up a player.
    CSound* player = GetAvailableSound();
    if (!player) {
        if (!m_reportedFull)
            Platform::Log::Warning("sfx : every sound player is busy, \"" + audioClipName + "\" is dropped");
        // Limits the warning to one per busy spell; the next request that gets a player rearms it.
        m_reportedFull = true;
        return;
    }
    m_reportedFull = false;
    // A player keeps the volume it was last given; starting it gives it its kind's volume, so music
    // turned off stays off and effects never play at the music's volume.
    player->SetVolume(IsMusicName(audioClipName) ? m_BGMVolume : m_volume);
    // Must follow SetVolume: with isFade it drops the source to 0 and later climbs to that volume,
    // so 0.8 at 0.5 per second takes 1.6 seconds.
    player->PlaySound(clip->second, loopCount, isFade, delay, kFadeInSpeed, std::move(onStopCallback));
}

void SfxManager::PlaySound(const SfxData& sfxData) {
    if (sfxData.m_sfxName.empty()) return;
    if (sfxData.m_shouldStop) {
        StopAudioByName(sfxData.m_sfxName, false, 1.0f);
        return;
    }
    if (sfxData.m_shouldUnique && IsSoundPlaying(sfxData.m_sfxName)) return;
    // Converts extra repetitions to total plays: 0 becomes 1, 2 becomes 3, and -5 becomes -1.
    // Without the added one, a count of 0 would end the player before it sounded.
    PlaySound(sfxData.m_sfxName, sfxData.m_loopCount < 0 ? -1 : sfxData.m_loopCount + 1, sfxData.m_delay,
              sfxData.m_isFadeOnPlay, {});
}

void SfxManager::PlaySound(std::span<const SfxData> sfxData) {
    for (const SfxData& d : sfxData) PlaySound(d);
}

// ResetSound clears the stop callback without running it, so whoever waits for a sound's end is
// not told of this stop.
void SfxManager::StopAllAudio() {
    for (CSound* s : Live())
        if (s) s->ResetSound();
}

void SfxManager::StopAudioByName(const std::string& audioClipName, bool isFade, float delay) {
    // Idle players have the empty name; an empty name stops nothing.
    if (audioClipName.empty()) return;
    for (CSound* s : Live()) {
        if (!s || s->GetAudioName() != audioClipName) continue;
        if (isFade)
            s->StopFadeSound(delay, [s] { s->ResetSound(); });
        else
            s->ResetSound();
    }
}

bool SfxManager::IsSoundPlaying(const std::string& audioClipName) const {
    for (const CSound* s : Live())
        if (s && s->IsPlaying() && s->GetAudioName() == audioClipName) return true;
    return false;
}

}  // namespace Tamsel::Audio
