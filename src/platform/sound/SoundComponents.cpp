/*
 * Adds AudioSource to the registry it is given; no other type is added here.
 */
#include "platform/sound/SoundComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/sound/AudioSource.h"

namespace Platform {

void RegisterSoundComponents(ComponentRegistry& registry) { registry.Add<AudioSource>(); }

}  // namespace Platform
