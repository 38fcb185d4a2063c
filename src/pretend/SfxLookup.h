#pragma once
// The app's sound player for framework components (nullptr when the scene runs without an
// engine or audio system: components then stay silent).
#include "audio/SfxData.h"

#include <span>

namespace Tamsel::Core {
class ISceneStarter;
}
namespace Tamsel::Audio {
class SfxManager;
}

namespace Tamsel::Pretend {

Audio::SfxManager* FindSfxManager(Core::ISceneStarter* sceneStarter);
// Plays the records that name a clip.
void PlaySfxs(Audio::SfxManager* manager, std::span<const Audio::SfxData> sfxs);

}  // namespace Tamsel::Pretend
