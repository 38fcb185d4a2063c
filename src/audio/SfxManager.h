#pragma once
// A pool of sound players that plays named clips: the app's sound effects and, here, also its two
// music tracks. Clips are loaded from a resource folder when the manager is initialised and are
// addressed by name. A request for a name with no clip is logged (once per name) and dropped; so is
// a request while every player is busy (its stop callback never runs).
//
// Two volumes: the effect volume (`Volume`) and the music volume (`BGMVolume`), which applies to
// the two clip names given to SetBGMName. Setting a volume applies it to the players of its kind
// (idle players count as effect players); a player that is started gets the volume of the kind of
// its clip.
#include "audio/CSound.h"
#include "audio/IAudioManager.h"
#include "audio/SfxData.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "platform/sound/AudioClip.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Tamsel::Audio {

class SfxManager : public Platform::Component, public IAudioManager {
    FERN_COMPONENT(SfxManager)
public:
    // The fade-in speed of a sound started by name, volume units per second.
    static constexpr float kFadeInSpeed = 0.5f;

    // Loads every clip of m_path (a name already present keeps its first clip) and frees every
    // pooled player.
    void InitAudioManager() override;
    void OnChangeScene(int idx) override;
    void UpdateAudio(float dt) override;

    float Volume() const override { return m_volume; }
    void SetVolume(float volume) override;
    float BGMVolume() const { return m_BGMVolume; }
    void SetBGMVolume(float volume);
    void SetBGMName(std::string menuBGM, std::string gameBGM);

    // Plays a clip by name on a free player: `loopCount` plays (negative: for ever), after `delay`
    // seconds, fading in from silence when `isFade`.
    void PlaySound(const std::string& audioClipName, std::int32_t loopCount, float delay, bool isFade,
                   CSound::Callback onStopCallback = {});
    // Scene-data requests: m_loopCount extra repetitions, or stop / unique handling.
    void PlaySound(const SfxData& sfxData);
    void PlaySound(std::span<const SfxData> sfxData);

    void StopAllAudio();
    // Every player of this clip (exact name): with isFade fades out at `delay` volume units per
    // second and frees the player then; otherwise frees it now.
    void StopAudioByName(const std::string& audioClipName, bool isFade, float delay);
    bool IsSoundPlaying(const std::string& audioClipName) const;
    // The first free player, now in use; nullptr when all are busy.
    CSound* GetAvailableSound();

    bool HasClip(const std::string& name) const { return m_audioClips.count(name) != 0; }
    // The pool in order; a player whose object has been destroyed reads as null.
    std::vector<CSound*> Sources() const;
    void SetSources(const std::vector<CSound*>& sources);
    void SetPath(std::string path) { m_path = std::move(path); }

private:
    bool IsMusicName(const std::string& name) const;

    // The players still alive, in pool order (a pool entry may have been destroyed).
    std::vector<CSound*> Live() const;

    std::vector<Platform::Handle<CSound>> m_sources;   // the pool, set in the scene (weak)
    std::string m_path;               // resource folder of the clips, set in the scene
    std::map<std::string, std::shared_ptr<Platform::AudioClip>> m_audioClips;
    float m_volume = 1.0f;
    float m_BGMVolume = 1.0f;
    std::string m_menuBGM;
    std::string m_gameBGM;
    std::set<std::string> m_reportedMissing;
    bool m_reportedFull = false;
};

}  // namespace Tamsel::Audio
