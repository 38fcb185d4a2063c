#pragma once
// An audio manager under the AudioSystem: the system finds every component implementing this in
// its subtree (inactive ones included), initialises them once, and passes on frames and scene
// changes.
namespace Tamsel::Audio {

class IAudioManager {
public:
    virtual ~IAudioManager() = default;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void InitAudioManager() = 0;
    virtual void OnChangeScene(int idx) = 0;
    virtual void UpdateAudio(float dt) = 0;
};

}  // namespace Tamsel::Audio
