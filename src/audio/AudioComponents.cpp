/*
 * Passes each audio component class to the caller's registry purely as a template argument, so a
 * class added here needs its header included above.
 */
#include "audio/AudioComponents.h"

#include "audio/AudioSystem.h"
#include "audio/BgmManager.h"
#include "audio/CSound.h"
#include "audio/SfxManager.h"
#include "platform/scene/ComponentRegistry.h"

namespace Tamsel::Audio {

void RegisterAudioComponents(Platform::ComponentRegistry& registry) {
    registry.Add<AudioSystem>();
    registry.Add<SfxManager>();
    registry.Add<BgmManager>();
    registry.Add<CSound>();
}

}  // namespace Tamsel::Audio
