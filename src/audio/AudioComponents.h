#pragma once
// Registers the scene components of the audio library: AudioSystem, SfxManager, BgmManager, CSound.
namespace Platform {
class ComponentRegistry;
}

namespace Tamsel::Audio {

void RegisterAudioComponents(Platform::ComponentRegistry& registry);

}  // namespace Tamsel::Audio
