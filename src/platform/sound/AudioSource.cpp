#include "platform/sound/AudioSource.h"

#include "platform/os/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/sound/AudioDevice.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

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
    if (m_playing && AudioDevice::IsOpen()) Mix_HaltChannel(m_channel);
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
    m_playing = true;
    m_time = 0.0f;
    if (Mix_Chunk* chunk = m_clip->Chunk()) {
        ApplyVolume();
        if (Mix_PlayChannel(m_channel, chunk, 0) < 0)
            Log::Warning("sound \"" + m_clip->Name() + "\" not played: " + Mix_GetError());
    }
}

void AudioSource::Stop() {
    if (!m_playing) return;
    m_playing = false;
    m_time = 0.0f;
    if (AudioDevice::IsOpen()) Mix_HaltChannel(m_channel);
}

void AudioSource::Update(float dt) {
    if (!m_playing) return;
    m_time += dt;
    if (!m_clip || m_time >= m_clip->Length()) {
        // The device plays out whatever is left of its buffer; the clip counts as over.
        m_playing = false;
        m_time = 0.0f;
    }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Platform
