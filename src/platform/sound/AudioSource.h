#pragma once
// Plays one clip on its own mixer channel (channels are allocated as sources are made, so any
// number of sources mix together).
//
// - Play() starts the clip from its beginning (again, if it is playing); Stop() stops it.
// - IsPlaying() is true from Play() until the clip's length has passed in frame time (the source
//   counts the `dt` of its updates) or Stop(); it is false for a clip that was assigned but not
//   started. Keeping time from frames, not from the device, makes "is it still playing?" the same
//   with a sound card, with SDL's dummy driver and with no device at all.
// - Nothing plays by itself: not on activation, not in a loop (repeats are app logic).
// - Deactivating the object (or disabling the source) stops it; Play() on a source that is not
//   active and enabled is refused with a warning.
// - Volume is clamped to [0, 1] on every set (a fade that overshoots lands exactly on 1).
// - Changing the clip stops what was playing.
//
// Scene fields: "clip" (a clip name, see AudioClipCodec.h) and "volume".
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioClipCodec.h"

#include <memory>

namespace Platform {

class AudioSource : public Component {
    FERN_COMPONENT(AudioSource)

public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    void SetClip(std::shared_ptr<AudioClip> clip);

    float Volume() const { return m_volume; }
    void SetVolume(float volume);

    void Play();
    void Stop();
    bool IsPlaying() const { return m_playing; }
    // Seconds since the clip started (frame time), while playing.
    float Time() const { return m_playing ? m_time : 0.0f; }

    int Channel() const { return m_channel; }

    void Awake() override;
    void Update(float dt) override;
    void OnDisable() override;

private:
    void ApplyVolume() const;

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    int m_channel = -1;
    bool m_playing = false;
    float m_time = 0.0f;
};

}  // namespace Platform
