#pragma once
// Registers the component types of the sound library (AudioSource) by name.
#include "platform/scene/ComponentRegistry.h"

namespace Platform {

void RegisterSoundComponents(ComponentRegistry& registry);

}  // namespace Platform
