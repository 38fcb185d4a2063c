#include "audio/CSound.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/sound/AudioSource.h"

#include <algorithm>
#include <utility>

namespace Tamsel::Audio {

void CSound::Describe(Platform::TypeBuilder<CSound>& t) {
    t.Method("ReplaySound", &CSound::ReplaySound);
    t.Method("StopSoundImmediate", &CSound::StopSoundImmediate);
}

Platform::AudioSource& CSound::Source() {
    if (auto* s = GetSceneObject().GetComponent<Platform::AudioSource>()) return *s;
    return *GetSceneObject().AddComponent<Platform::AudioSource>();
}

const Platform::AudioSource* CSound::Source() const { return GetSceneObject().GetComponent<Platform::AudioSource>(); }

void CSound::PlaySound(std::shared_ptr<Platform::AudioClip> audioClip, std::int32_t loopCount, bool isFadeInOnPlay, float delay,
                       float fadeSpeed, Callback onStopCallback) {
    Source().SetClip(std::move(audioClip));
    m_delayTimer.emplace(delay);
    m_loopCount = loopCount;
    m_fadeSpeed = fadeSpeed;
    m_isFadeInOnPlay = isFadeInOnPlay;
    SetFadeInOnPlay();
    if (onStopCallback) m_onStopCallback = std::move(onStopCallback);
    ApplyRepeatHint();
}

void CSound::UpdateSound(float dt) {
    if (m_delayTimer) {
        if (m_delayTimer->UpdateTimer(dt)) return;
        m_delayTimer.reset();
    }
    Platform::AudioSource& source = Source();
    switch (m_fadeState) {
    case AudioFadeType::IN:
        // Rises to the player's volume and stops there (the source only keeps it within 0..1).
        if (source.Volume() < m_maxVolume)
            source.SetVolume(std::min(m_maxVolume, source.Volume() + m_fadeSpeed * dt));
        else
            m_fadeState = AudioFadeType::NONE;
        break;
    case AudioFadeType::OUT:
        if (source.Volume() > 0.0f) {
            source.SetVolume(source.Volume() - m_fadeSpeed * dt);
        } else {
            m_fadeState = AudioFadeType::NONE;
            // Cleared before it runs: it runs once even if it starts another fade or throws.
            if (Callback done = std::exchange(m_onDoneFadeOutCallback, nullptr)) {
                done();
                // The callback prepared the next sound on this player (music changing tracks):
                // that one waits for its own delay from the next update on.
                if (m_delayTimer) return;
            }
        }
        break;
    case AudioFadeType::NONE: break;
    }
    ApplyRepeatHint();
    if (source.IsPlaying()) return;
    if (m_loopCount > 0) {
        --m_loopCount;
        ReplaySound();
    } else if (m_loopCount == 0) {
        if (Callback stop = std::exchange(m_onStopCallback, nullptr)) stop();
        ResetSound();
    } else if (m_fadeState != AudioFadeType::OUT) {
        ReplaySound();
    }
}

void CSound::ResetSound() {
    Platform::AudioSource& source = Source();
    source.SetRepeatHint(false);
    source.Stop();
    source.SetClip(nullptr);
    m_isFadeInOnPlay = false;
    source.SetVolume(m_maxVolume);
    m_loopCount = 0;
    m_fadeState = AudioFadeType::NONE;
    m_onDoneFadeOutCallback = nullptr;
    m_onStopCallback = nullptr;
    m_delayTimer.reset();
    GetSceneObject().SetActive(false);
}

void CSound::ReplaySound() {
    // Play first: it takes over the mixer's own restart while the hint is still set; the hint
    // then says whether yet another repetition follows this one.
    Source().Play();
    SetFadeInOnPlay();
    ApplyRepeatHint();
}

bool CSound::WillRepeat() const {
    // Waiting for a delay: the next start is the app's, not a repetition. Fading in on every
    // play: each repetition starts from silence anyway, and a restart in the mixer would sound
    // its first moments at the old volume before the fade takes it down.
    if (m_delayTimer || m_isFadeInOnPlay) return false;
    return m_loopCount > 0 || (m_loopCount < 0 && m_fadeState != AudioFadeType::OUT);
}

void CSound::ApplyRepeatHint() { Source().SetRepeatHint(WillRepeat()); }

void CSound::SetFadeInOnPlay() {
    if (!m_isFadeInOnPlay) return;
    Source().SetVolume(0.0f);
    m_fadeState = AudioFadeType::IN;
}

void CSound::StopFadeSound(float fadeSpeed, Callback onFadeOutCallback) {
    m_fadeSpeed = fadeSpeed;
    m_fadeState = AudioFadeType::OUT;
    m_onDoneFadeOutCallback = std::move(onFadeOutCallback);
    ApplyRepeatHint();
}

void CSound::FadeSound(AudioFadeType fadeType, float fadeSpeed) {
    m_fadeState = fadeType;
    m_fadeSpeed = fadeSpeed;
    ApplyRepeatHint();
}

bool CSound::IsPlaying() const {
    const Platform::AudioSource* s = Source();
    return s && s->IsPlaying();
}

std::string CSound::GetAudioName() const {
    const Platform::AudioSource* s = Source();
    return s && s->Clip() ? s->Clip()->Name() : std::string();
}

float CSound::Volume() const {
    const Platform::AudioSource* s = Source();
    return s ? s->Volume() : m_maxVolume;
}

void CSound::SetVolume(float volume) {
    Platform::AudioSource& source = Source();
    source.SetVolume(volume);
    m_maxVolume = source.Volume();   // the clamped value
}

void CSound::RestoreVolume() { Source().SetVolume(m_maxVolume); }

}  // namespace Tamsel::Audio
