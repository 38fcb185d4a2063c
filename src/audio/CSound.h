#pragma once
// One pooled sound player: a component beside an AudioSource on its own object. The object being
// active means the player is in use; resetting the player deactivates it, which returns it to its
// pool.
//
// PlaySound prepares and does not start: the clip starts on the first UpdateSound after its delay.
// A repeat count of n plays the clip n times, a negative count plays it for ever, and 0 ends the
// player at once (with its stop callback). Volume fades are linear in volume units per second and
// run in UpdateSound.
//
// While another repetition will follow the one playing (a count above 0, or a negative count
// while not fading out), the player sets its source's repeat hint, so the mixer starts the clip
// again the instant it ends and music loops without a gap; the hint is cleared for the last
// repetition, while waiting for a delay, for sounds that fade in on every play, and on reset.
#include "audio/AudioFadeType.h"
#include "core/Timer.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "platform/sound/AudioClip.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform {
class AudioSource;
}

namespace Tamsel::Audio {

class CSound : public Platform::Component {
    FERN_COMPONENT(CSound)
public:
    using Callback = std::function<void()>;

    // Sets the clip, starts a delay of `delay` seconds, stores count, fade speed and fade flag,
    // applies SetFadeInOnPlay, and keeps `onStopCallback` when one is given. Does not restore the
    // volume.
    void PlaySound(std::shared_ptr<Platform::AudioClip> audioClip, std::int32_t loopCount, bool isFadeInOnPlay, float delay,
                   float fadeSpeed, Callback onStopCallback = {});
    void UpdateSound(float dt);

    // Stops and empties the player, restores its volume, clears count, fade and callbacks, and
    // deactivates its object (back to the pool).
    void ResetSound();
    void StopSoundImmediate() { ResetSound(); }
    // Starts the clip from its beginning, fading in again when the player fades in on play.
    void ReplaySound();
    // With the fade-in flag: volume 0 and fading in.
    void SetFadeInOnPlay();
    // Fades out at `fadeSpeed`; `onFadeOutCallback` runs once when silence is reached.
    void StopFadeSound(float fadeSpeed, Callback onFadeOutCallback);
    void FadeSound(AudioFadeType fadeType, float fadeSpeed);

    bool IsPlaying() const;
    // The current clip's name, or the empty string.
    std::string GetAudioName() const;
    // Reading gives the source's current volume; writing sets the player's volume and the
    // current one.
    float Volume() const;
    void SetVolume(float volume);
    // Back to the player's volume without changing it (after a fade to silence).
    void RestoreVolume();

    std::int32_t LoopCount() const { return m_loopCount; }
    AudioFadeType FadeState() const { return m_fadeState; }
    float FadeSpeed() const { return m_fadeSpeed; }
    float MaxVolume() const { return m_maxVolume; }
    bool IsWaiting() const { return m_delayTimer.has_value(); }
    // The engine audio source on the player's object (added when the object has none).
    Platform::AudioSource& Source();
    const Platform::AudioSource* Source() const;

private:
    // Whether another repetition will follow the current one.
    bool WillRepeat() const;
    void ApplyRepeatHint();

    std::optional<Chrono::Timer> m_delayTimer;
    std::int32_t m_loopCount = 0;
    float m_fadeSpeed = 0.0f;
    AudioFadeType m_fadeState = AudioFadeType::NONE;
    float m_maxVolume = 1.0f;
    bool m_isFadeInOnPlay = false;
    Callback m_onDoneFadeOutCallback;
    Callback m_onStopCallback;
};

}  // namespace Tamsel::Audio
