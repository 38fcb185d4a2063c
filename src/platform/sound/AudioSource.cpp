#include "platform/sound/AudioSource.h"

#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/sound/AudioDevice.h"
#include "platform/sound/ChannelRepeat.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform {

namespace {
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::m_clip);
    t.Field("volume", &AudioSource::m_volume);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
}

AudioSource::AudioSource() : m_channel(AudioDevice::AcquireChannel()) {}

AudioSource::~AudioSource() {
    // Releasing the channel forbids its restarts and halts it.
    AudioDevice::ReleaseChannel(m_channel);
}

void AudioSource::Awake() {
    // A scene file may give any number.
    m_volume = Clamp01(m_volume);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) return;
    Stop();
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_volume = Clamp01(volume);
    ApplyVolume();
}

void AudioSource::ApplyVolume() const {
    if (AudioDevice::IsOpen()) Mix_Volume(m_channel, static_cast<int>(std::lround(m_volume * MIX_MAX_VOLUME)));
}

void AudioSource::Play() {
    if (!m_clip) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("sound not played: " + Component::Describe() + " is not active and enabled");
        return;
    }
    if (std::exchange(m_repeatPending, false)) {
        if (CanAdoptRepeat()) {
            // The mixer went on into this repetition by itself: keep it sounding, and count its
            // time from the restart (the frame time that has passed since the end).
            ++m_repetition;
            m_playing = true;
            m_time = m_pendingTime;
            return;
        }
        EndMixerRepeats(false);
    }
    m_playing = true;
    m_time = 0.0f;
    if (Mix_Chunk* chunk = m_clip->Chunk()) {
        StartOnMixer(chunk);
    } else {
        m_onMixer = false;   // silent: frame time only
        m_mixerRepeats = false;
    }
}

void AudioSource::StartOnMixer(Mix_Chunk* chunk) {
    ApplyVolume();
    m_repetition = 0;
    const bool repeats = m_repeatHint && ChannelRepeat::Supports(m_channel);
    m_onMixer = ChannelRepeat::Start(m_channel, chunk, repeats ? ChannelRepeat::kForever : 0) >= 0;
    m_mixerRepeats = repeats && m_onMixer;
    if (!m_onMixer) Log::Warning("sound \"" + m_clip->Name() + "\" not played: " + Mix_GetError());
}

bool AudioSource::CanAdoptRepeat() const {
    if (!m_mixerRepeats || !AudioDevice::IsOpen()) return false;
    const std::uint32_t made = ChannelRepeat::Restarts(m_channel);
    if (made > m_repetition) return true;    // it is already in the next repetition
    if (made < m_repetition) return false;   // a whole repetition behind frame time: start afresh
    // Still in the one that ended in frame time (the device runs behind): it restarts by itself at
    // its end. The second look catches a restart between the two reads.
    return Mix_Playing(m_channel) != 0 || ChannelRepeat::Restarts(m_channel) > made;
}

void AudioSource::EndMixerRepeats(bool haltExtra) {
    if (!m_mixerRepeats) return;
    m_mixerRepeats = false;
    // The mixer may still reach the repetition the app is in (when it runs behind), no further.
    const std::uint32_t made = ChannelRepeat::SetLimit(m_channel, m_repetition);
    if (haltExtra && made > m_repetition && AudioDevice::IsOpen()) Mix_HaltChannel(m_channel);
}

void AudioSource::SetRepeatHint(bool repeat) {
    if (repeat == m_repeatHint) return;
    m_repeatHint = repeat;
    if (repeat) {
        // Lets the repetition that is sounding now restart at its end.
        if (m_playing && m_onMixer && AudioDevice::IsOpen() && ChannelRepeat::Supports(m_channel)) {
            ChannelRepeat::SetLimit(m_channel, ChannelRepeat::kForever);
            m_mixerRepeats = true;
        }
        return;
    }
    // The current repetition plays to its end; one the app has not taken over stops now.
    EndMixerRepeats(std::exchange(m_repeatPending, false));
}

void AudioSource::Stop() {
    if (std::exchange(m_repeatPending, false)) {
        // Over in frame time already: what is left of the ended repetition plays out, as for a
        // clip without the hint, and a repetition the mixer has begun is halted.
        EndMixerRepeats(true);
        return;
    }
    if (!m_playing) return;
    m_playing = false;
    m_time = 0.0f;
    m_mixerRepeats = false;
    m_onMixer = false;
    ChannelRepeat::SetLimit(m_channel, 0);   // the halt must not start it again
    if (AudioDevice::IsOpen()) Mix_HaltChannel(m_channel);
}

void AudioSource::Update(float dt) {
    if (m_repeatPending) {
        // Nobody took the repetition over: it was not wanted.
        m_pendingTime += dt;
        if (m_pendingTime > kRepeatAdoptWindow) Stop();
        return;
    }
    if (!m_playing) return;
    m_time += dt;
    if (!m_clip || m_time >= m_clip->Length()) {
        // The device plays out whatever is left of its buffer; the clip counts as over. With the
        // repeat hint the mixer goes on into the next repetition, kept for a Play() soon.
        m_playing = false;
        if (m_mixerRepeats && m_clip) {
            m_repeatPending = true;
            m_pendingTime = m_time - m_clip->Length();
        }
        m_time = 0.0f;
    }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Platform
