#pragma once
// Plays one clip on its own mixer channel (channels are allocated as sources are made, so any
// number of sources mix together).
//
// - Play() starts the clip from its beginning (again, if it is playing); Stop() stops it.
// - IsPlaying() is true from Play() until the clip's length has passed in frame time (the source
//   counts the `dt` of its updates) or Stop(); it is false for a clip that was assigned but not
//   started. Keeping time from frames, not from the device, makes "is it still playing?" the same
//   with a sound card, with SDL's dummy driver and with no device at all.
// - Nothing plays by itself: not on activation, and repeats are app logic: the app sees
//   IsPlaying() turn false and calls Play() again.
// - Seamless repeats (opt-in): while the repeat hint is set, the mixer starts the clip again on
//   the audio thread the instant it ends, so a periodic music loop has no gap. The source still
//   ends in frame time as above; a Play() for the same clip soon after that end (within
//   kRepeatAdoptWindow of frame time) takes over the repetition already sounding instead of
//   starting the clip again, and its frame time counts from the audio restart. If no such Play()
//   comes (the window passes, the hint is switched off, Stop(), another clip, deactivation), the
//   extra repetition is halted, which is what the source did before. The hint never makes the
//   source report a repetition the app did not ask for, and without a device it changes nothing.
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

#include <cstdint>
#include <memory>

struct Mix_Chunk;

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

    // Set it while another repetition of the clip will follow this one; clear it for the last
    // one (clearing lets the repetition that is sounding play to its end, and halts one that the
    // app has not taken over). Setting it again is cheap.
    void SetRepeatHint(bool repeat);
    bool RepeatHint() const { return m_repeatHint; }
    // Frame time after the end of a hinted repetition in which Play() takes over the mixer's
    // restart. Longer than the longest frame, so the app's next update always falls inside it.
    static constexpr float kRepeatAdoptWindow = 0.5f;

    void Awake() override;
    void Update(float dt) override;
    void OnDisable() override;

private:
    void ApplyVolume() const;
    // Play() on the mixer from the beginning of the clip.
    void StartOnMixer(Mix_Chunk* chunk);
    // Whether the mixer is sounding (or about to restart into) the repetition Play() would start.
    bool CanAdoptRepeat() const;
    // Limits the mixer to the repetitions the app has asked for; `haltExtra` also halts one that
    // the mixer has already begun beyond them.
    void EndMixerRepeats(bool haltExtra);

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    int m_channel = -1;
    bool m_playing = false;
    float m_time = 0.0f;

    bool m_repeatHint = false;
    // The clip was started on the mixer on a channel that can restart it from the audio thread.
    bool m_onMixer = false;
    // The clip was started on the mixer with audio-thread restarts allowed (until EndMixerRepeats).
    bool m_mixerRepeats = false;
    // Repetitions taken over since the clip was started from its beginning: the mixer may be
    // this many restarts in (or one behind, while frame time runs ahead of the device).
    std::uint32_t m_repetition = 0;
    // A hinted repetition ended in frame time; frame time since then while no Play() has come.
    bool m_repeatPending = false;
    float m_pendingTime = 0.0f;
};

}  // namespace Platform
